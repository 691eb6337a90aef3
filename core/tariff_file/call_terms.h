#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tariff {

// The terms of a tariff that only a log of real calls needs, beside the 13
// inputs: when its night prices apply and how long a call may last and still
// be free. Tariff files keep them as optional keys; the calculator's own
// settings file never holds them.
struct CallTerms {
    static constexpr int kMinutesPerDay = 24 * 60;
    // The longest grace interval a file may hold: a longer one would make
    // every call free.
    static constexpr std::uint32_t kMaxGraceSeconds = 24 * 60 * 60;

    // Minutes after local midnight. The window may cross midnight; a start
    // equal to its end means the tariff has no night.
    int nightStartMinute = 22 * 60;
    int nightEndMinute = 8 * 60;
    // A call no longer than this (in its direction) is free.
    std::uint32_t incomingGraceSeconds = 0;
    std::uint32_t outgoingGraceSeconds = 0;

    // Whether a call starting at this second of the local day is a night
    // call: the window includes its start and excludes its end.
    bool isNight(std::uint32_t secondOfDay) const {
        const std::uint32_t start = static_cast<std::uint32_t>(nightStartMinute) * 60;
        const std::uint32_t end = static_cast<std::uint32_t>(nightEndMinute) * 60;
        return start <= end ? secondOfDay >= start && secondOfDay < end
                            : secondOfDay >= start || secondOfDay < end;
    }

    bool hasDefaultNight() const {
        const CallTerms defaults;
        return nightStartMinute == defaults.nightStartMinute &&
               nightEndMinute == defaults.nightEndMinute;
    }

    friend bool operator==(const CallTerms&, const CallTerms&) = default;
};

// The keys of a tariff file's section that hold them.
inline constexpr std::string_view kNightStartKey = "NightStart";
inline constexpr std::string_view kNightEndKey = "NightEnd";
inline constexpr std::string_view kIncomingGraceKey = "InGraceSeconds";
inline constexpr std::string_view kOutgoingGraceKey = "OutGraceSeconds";

// "HH:MM" (one or two digits of hours 0–23, two of minutes) as minutes after
// midnight; nothing for any other text. "24:00" is not a time of day.
std::optional<int> clockMinutes(std::string_view text);

// Minutes after midnight as "HH:MM".
std::string clockText(int minutes);

// A grace interval: whole seconds, digits only, at most a day; nothing for
// any other text (a longer "grace" would make every call free).
std::optional<std::uint32_t> graceSeconds(std::string_view text);

} // namespace tariff
