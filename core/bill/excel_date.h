#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tariff {

// The local seconds since 1970 of an Excel serial date: days since the
// system's start with the time as their fraction. In the 1900 system day 1
// is 1900-01-01 and day 60 the 29th of February 1900 that never was (Excel
// kept Lotus's leap-year fault): nothing for it, and days from 61 on count
// from 1899-12-30. In the 1904 system day 0 is 1904-01-01. Seconds round
// to the nearest. Nothing for a text that is no number or a serial below 0
// or past the year 9999.
std::optional<std::int64_t> excelSerialSeconds(std::string_view serial, bool date1904);

// "2026-09-01 09:00:00"; "2026-09-01" when dateOnly.
std::string localDateText(std::int64_t localSeconds, bool dateOnly);

// A day's fraction or a duration as "HH:MM:SS": 0.5 is "12:00:00",
// 0.000428 (37 s) "00:00:37"; nothing for a negative or no number.
std::optional<std::string> excelClockText(std::string_view fraction);

} // namespace tariff
