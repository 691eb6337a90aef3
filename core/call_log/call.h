#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tariff {

enum class CallDirection : std::uint8_t { Incoming, Outgoing };

// One answered call that counts, as the usage and the replay need it: no
// number and no name ever get this far. Kept small, since a log may hold
// millions of calls.
struct Call {
    std::int64_t startSeconds = 0; // UTC, seconds since 1970-01-01 (the log's milliseconds dropped)
    std::uint32_t talkSeconds = 0; // > 0
    CallDirection direction = CallDirection::Incoming;
    friend bool operator==(const Call&, const Call&) = default;
};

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
