#include "core/bill/excel_date.h"

#include <date/date.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tariff {

namespace {

constexpr std::int64_t kDay = 86400;
// Serial 25569 is 1970-01-01 in the 1900 system; 1904-01-01 is 24107 days
// before 1970.
constexpr std::int64_t kSerialOf1970 = 25569;
constexpr std::int64_t kDays1904To1970 = 24107;
constexpr double kLastSerial = 2958465.0; // 9999-12-31

std::optional<double> number(std::string_view text) {
    if (text.empty() || text.size() > 64)
        return std::nullopt;
    // from_chars rounds as strtod does; what it leaves unread (a sign, a
    // space, hex) or cannot hold goes to strtod.
    double quick = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), quick);
    if (error == std::errc() && stop == text.data() + text.size() && std::isfinite(quick))
        return quick;
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// value as at least `width` digits, as %0*d writes a value >= 0.
void putDigits(std::string& text, std::int64_t value, int width) {
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = count; i < width; ++i)
        text += '0';
    while (count > 0)
        text += digits[--count];
}

// Seconds >= 0 as "HH:MM:SS" (hours past 99 take more digits).
void putClock(std::string& text, std::int64_t seconds) {
    putDigits(text, seconds / 3600, 2);
    text += ':';
    putDigits(text, seconds / 60 % 60, 2);
    text += ':';
    putDigits(text, seconds % 60, 2);
}

} // namespace

std::optional<std::int64_t> excelSerialSeconds(std::string_view serial, bool date1904) {
    const auto value = number(serial);
    if (!value || *value < 0 || *value > kLastSerial)
        return std::nullopt;
    const auto seconds = static_cast<std::int64_t>(std::llround(*value * kDay));
    if (date1904)
        return seconds - kDays1904To1970 * kDay;
    if (*value >= 60 && *value < 61)
        return std::nullopt;
    // Before the day that never was, a day later than the count says.
    const std::int64_t shift = *value < 60 ? kDay : 0;
    return seconds - kSerialOf1970 * kDay + shift;
}

std::string localDateText(std::int64_t localSeconds, bool dateOnly) {
    const std::int64_t days =
        localSeconds >= 0 ? localSeconds / kDay : -((-localSeconds + kDay - 1) / kDay);
    const std::int64_t second = localSeconds - days * kDay;
    const date::year_month_day ymd{date::sys_days{date::days{days}}};
    // Written by hand for the years of a bill (snprintf dominates a row).
    if (const int year = static_cast<int>(ymd.year()); year >= 0 && year <= 9999) {
        std::string text;
        putDigits(text, year, 4);
        text += '-';
        putDigits(text, static_cast<unsigned>(ymd.month()), 2);
        text += '-';
        putDigits(text, static_cast<unsigned>(ymd.day()), 2);
        if (!dateOnly) {
            text += ' ';
            putClock(text, second);
        }
        return text;
    }
    char text[40];
    if (dateOnly)
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                      static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    else
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d",
                      static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                      static_cast<unsigned>(ymd.day()), static_cast<int>(second / 3600),
                      static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    return text;
}

std::optional<std::string> excelClockText(std::string_view fraction) {
    const auto value = number(fraction);
    if (!value || *value < 0 || *value > 1e6)
        return std::nullopt;
    const auto seconds = static_cast<std::int64_t>(std::llround(*value * kDay));
    std::string text;
    putClock(text, seconds);
    return text;
}

} // namespace tariff
