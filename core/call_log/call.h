#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tariff {

enum class CallDirection : std::uint8_t { Incoming, Outgoing };

// One answered call that counts, as the usage and the replay need it: no
// number and no name ever get this far. Eight bytes, since a log may hold
// tens of millions of calls.
struct Call {
    // What the fields hold: a start within 270 years of 1970 (the builder
    // reads none outside 2000-2100), a talk under 97 days (it refuses a
    // longer one as unreadable) and the class of the number among the free
    // numbers of the tariffs priced (NumberClasses; 0: none of them).
    static constexpr std::uint32_t kLongestTalk = (std::uint32_t{1} << 23) - 1;
    static constexpr std::uint8_t kNumberClasses = 64;

    Call() = default;
    // A start and a talk within those bounds.
    Call(std::int64_t start, std::uint32_t talk, CallDirection to, std::uint8_t numbers = 0)
        : startSeconds(start), talkSeconds(talk), direction(to), numberClass(numbers) {}

    // UTC, seconds since 1970-01-01 (the log's milliseconds dropped).
    std::int64_t startSeconds : 34 = 0;
    std::uint64_t talkSeconds : 23 = 0; // > 0
    CallDirection direction : 1 = CallDirection::Incoming;
    // Only the class is kept: the number itself never gets this far.
    std::uint8_t numberClass : 6 = 0;
    friend bool operator==(const Call&, const Call&) = default;
};
static_assert(sizeof(Call) == 8);

// Why an entry of a call log does not count. The summary counts each kind.
enum class SkipKind : std::uint8_t {
    Missed,
    Voicemail,
    Rejected,
    Blocked,
    Other, // answered elsewhere, an unknown type code, another SIM card
    Apps,  // a call through an app (WhatsApp, Signal, Teams…), not the operator
    ZeroLength,
    Duplicate, // same start, direction, number and duration as an earlier entry
    Unreadable,
    OutsidePeriod,
};

inline constexpr std::size_t kSkipKindCount = 10;

// The key each kind has in the command line's JSON ("zeroLength").
constexpr std::string_view skipKindKey(SkipKind kind) {
    constexpr std::array<std::string_view, kSkipKindCount> keys = {
        "missed", "voicemail",  "rejected",  "blocked",    "other",
        "apps",   "zeroLength", "duplicate", "unreadable", "outsidePeriod"};
    return keys[static_cast<std::size_t>(kind)];
}

struct SkipCounts {
    std::array<std::uint64_t, kSkipKindCount> counts{};

    void add(SkipKind kind) { ++counts[static_cast<std::size_t>(kind)]; }
    std::uint64_t operator[](SkipKind kind) const { return counts[static_cast<std::size_t>(kind)]; }
};

} // namespace tariff
