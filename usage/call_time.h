#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tariff {

class CallZone;

// A call's start as logs write it, in milliseconds since 1970-01-01 UTC:
// - epoch milliseconds (Android's `date`) or seconds: a number from 10^11 up
//   is taken as milliseconds (10^11 seconds lie in the year 5138);
// - ISO 8601, "2026-09-01T08:30:00", a space for the T, seconds and a
//   fraction optional, with "Z" or an offset "+03:00"/"+0300"/"+03";
// - "01.09.2026 08:30[:00]".
// A time without an offset is a local time of zone (nullptr: the system's);
// one a clock change makes ambiguous or skips is resolved as the tz
// library's choose::earliest does. Nothing when the text is none of these.
std::optional<std::int64_t> callStartMillis(std::string_view text, const CallZone* zone);

// Talk time as logs write it: whole seconds, "m:ss" or "h:mm:ss".
std::optional<std::uint32_t> callTalkSeconds(std::string_view text);

} // namespace tariff
