#pragma once

#include "core/tariff/held_terms.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tariff {

// The terms of a tariff beside the calculator's inputs: when its night
// prices apply and how long a call may last and still be free, the ones a
// log of real calls needs, and the values of any other term of the term
// table (core/tariff/tariff_terms.h) that has no member here. Tariff files
// keep them as optional keys; the calculator's own settings file never holds
// them. The defaults below are the table's, which checks that they agree.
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
    // The table's terms without a member of their own.
    HeldTerms held;

    // Whether a call starting at this second of the local day is a night
    // call: the window includes its start and excludes its end.
    bool isNight(std::uint32_t secondOfDay) const {
        const std::uint32_t start = static_cast<std::uint32_t>(nightStartMinute) * 60;
        const std::uint32_t end = static_cast<std::uint32_t>(nightEndMinute) * 60;
        return start <= end ? secondOfDay >= start && secondOfDay < end
                            : secondOfDay >= start || secondOfDay < end;
    }

    friend bool operator==(const CallTerms&, const CallTerms&) = default;
};

// "HH:MM" (one or two digits of hours 0–23, two of minutes) as minutes after
// midnight; nothing for any other text. "24:00" is not a time of day.
std::optional<int> clockMinutes(std::string_view text);

// Minutes after midnight as "HH:MM".
std::string clockText(int minutes);

// A whole number from smallest to largest: digits only, at most six of them
// (a day in seconds, a month in minutes); nothing for any other text, so a
// longer one is refused before it could overflow.
std::optional<std::uint32_t> wholeNumber(std::string_view text, std::uint32_t smallest,
                                         std::uint32_t largest);

// "USD" or "RUB" (in any letter case, blanks around) as kUsd or kRub;
// nothing for any other text.
std::optional<int> currencyCode(std::string_view text);
std::string currencyText(int code);

// Comma-separated number prefixes ("7916, 8 (495)") as their digits, each
// as a called number is compared (comparedDigits); blanks alone are no
// prefix. Nothing when an item has no digit or a character a phone number
// is not written with.
std::optional<NumberPrefixes> numberPrefixes(std::string_view text);
std::string prefixesText(const NumberPrefixes& prefixes);

} // namespace tariff
