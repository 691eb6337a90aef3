#pragma once

#include <date/date.h>

#include <cstdint>

namespace tariff::test {

// Seconds since 1970 (UTC) of a Moscow wall-clock time after 2014, when the
// zone has been UTC+3 all year.
inline std::int64_t moscow(int year, unsigned month, unsigned day, int hour, int minute,
                           int second = 0) {
    const date::sys_days days = date::year{year} / date::month{month} / date::day{day};
    return days.time_since_epoch().count() * 86400 + (hour - 3) * 3600 + minute * 60 + second;
}

} // namespace tariff::test
