#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tariff {

// The zone local times a log gives are read in: the UTC moment of a
// wall-clock time, one a clock change makes ambiguous at its earlier
// reading, one it skips at the moment of the change (the tz library's
// choose::earliest). The program's is CallZone (core/usage).
class LocalTimeZone {
public:
    virtual ~LocalTimeZone() = default;
    // Seconds since 1970-01-01 UTC of local seconds since 1970-01-01.
    virtual std::int64_t utcSeconds(std::int64_t localSeconds) const = 0;
};

// A call's start as logs write it, in milliseconds since 1970-01-01 UTC:
// - epoch milliseconds (Android's `date`) or seconds: a number from 10^11 up
//   is taken as milliseconds (10^11 seconds lie in the year 5138);
// - ISO 8601, "2026-09-01T08:30:00", a space for the T, seconds and a
//   fraction optional, with "Z" or an offset "+03:00"/"+0300"/"+03";
// - "01.09.2026 08:30[:00]";
// the time in either of the last two may be of the 12-hour clock,
// "8:30 PM".
// A time without an offset is a local time of zone (nullptr: the system's,
// as the tz library finds it; UTC when it finds none). Nothing when the text
// is none of these.
std::optional<std::int64_t> callStartMillis(std::string_view text, const LocalTimeZone* zone);

// The starts a call can have, in milliseconds since 1970 UTC: from
// 2000-01-01 to 2100-01-01, both included. A log's start outside them (a
// date of 0, microseconds or year 32768 where milliseconds belong) is a
// broken entry, not a call: it would stretch the period by decades, and
// past the date library's years it crashes the calendar.
inline constexpr std::int64_t kEarliestCallStartMillis = 946'684'800'000; // 2000-01-01
inline constexpr std::int64_t kLatestCallStartMillis = 4'102'444'800'000; // 2100-01-01
constexpr bool isPossibleCallStart(std::int64_t millis) {
    return millis >= kEarliestCallStartMillis && millis <= kLatestCallStartMillis;
}

// Talk time as logs write it: whole seconds, "m:ss" or "h:mm:ss".
std::optional<std::uint32_t> callTalkSeconds(std::string_view text);

} // namespace tariff
