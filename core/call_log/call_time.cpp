#include "core/call_log/call_time.h"

#include <date/date.h>
#include <date/tz.h>

#include <chrono>
#include <limits>

namespace tariff {

namespace {

constexpr std::int64_t kMillisFrom = 100'000'000'000;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads exactly `count` digits at pos.
std::optional<int> digitsAt(std::string_view s, std::size_t& pos, std::size_t count) {
    if (pos + count > s.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!isDigit(s[pos + i]))
            return std::nullopt;
        value = value * 10 + (s[pos + i] - '0');
    }
    pos += count;
    return value;
}

bool takeChar(std::string_view s, std::size_t& pos, char c) {
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// An unsigned decimal that fits in 18 digits.
std::optional<std::int64_t> plainNumber(std::string_view s) {
    if (s.empty() || s.size() > 18)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : s) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millis = 0;
};

// "hh:mm[:ss[.fff]]" from pos; a one-digit hour is allowed ("8:30").
std::optional<ClockTime> clockTimeAt(std::string_view s, std::size_t& pos) {
    ClockTime t;
    std::size_t hourDigits = pos + 1 < s.size() && isDigit(s[pos + 1]) ? 2 : 1;
    const auto hour = digitsAt(s, pos, hourDigits);
    if (!hour || !takeChar(s, pos, ':'))
        return std::nullopt;
    const auto minute = digitsAt(s, pos, 2);
    if (!minute)
        return std::nullopt;
    t.hour = *hour;
    t.minute = *minute;
    if (takeChar(s, pos, ':')) {
        const auto second = digitsAt(s, pos, 2);
        if (!second)
            return std::nullopt;
        t.second = *second;
        if (takeChar(s, pos, '.') || takeChar(s, pos, ',')) {
            int scale = 100;
            const std::size_t from = pos;
            while (pos < s.size() && isDigit(s[pos])) {
                t.millis += (s[pos] - '0') * scale;
                scale /= 10;
                ++pos;
            }
            if (pos == from)
                return std::nullopt;
        }
    }
    if (t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

// " AM"/" PM" (either case, the space optional) after a time of the
// 12-hour clock, as exports that write the month first do: 12 AM is
// midnight, 12 PM noon. False for a suffix on a 24-hour time.
bool takeMeridiem(std::string_view s, std::size_t& pos, ClockTime& t) {
    std::size_t at = pos;
    takeChar(s, at, ' ');
    if (at + 1 >= s.size() || (s[at + 1] != 'M' && s[at + 1] != 'm'))
        return true;
    const char half = s[at];
    const bool pm = half == 'P' || half == 'p';
    if (!pm && half != 'A' && half != 'a')
        return true;
    if (t.hour < 1 || t.hour > 12)
        return false;
    t.hour = t.hour % 12 + (pm ? 12 : 0);
    pos = at + 2;
    return true;
}

// "Z", "+03:00", "+0300" or "+03" at pos, in minutes east of UTC.
std::optional<int> offsetAt(std::string_view s, std::size_t& pos) {
    if (takeChar(s, pos, 'Z') || takeChar(s, pos, 'z'))
        return 0;
    const bool plus = takeChar(s, pos, '+');
    if (!plus && !takeChar(s, pos, '-'))
        return std::nullopt;
    const auto hours = digitsAt(s, pos, 2);
    if (!hours)
        return std::nullopt;
    int minutes = 0;
    if (pos < s.size()) {
        takeChar(s, pos, ':');
        const auto m = digitsAt(s, pos, 2);
        if (!m)
            return std::nullopt;
        minutes = *m;
    }
    if (*hours > 18 || minutes > 59)
        return std::nullopt;
    const int total = *hours * 60 + minutes;
    return plus ? total : -total;
}

std::optional<std::int64_t> localToUtcMillis(date::local_days day, const ClockTime& t,
                                             const LocalTimeZone* zone) {
    using namespace std::chrono;
    const date::local_seconds local = day + hours(t.hour) + minutes(t.minute) + seconds(t.second);
    const std::int64_t localSeconds = local.time_since_epoch().count();
    if (zone != nullptr)
        return zone->utcSeconds(localSeconds) * 1000 + t.millis;
    const date::time_zone* system = nullptr;
    try {
        system = date::current_zone();
    } catch (const std::exception&) {
        system = nullptr;
    }
    const date::sys_seconds utc = system != nullptr ? system->to_sys(local, date::choose::earliest)
                                                    : date::sys_seconds(local.time_since_epoch());
    return utc.time_since_epoch().count() * 1000 + t.millis;
}

std::optional<std::int64_t> dateTimeMillis(int year, int month, int day, std::string_view s,
                                           std::size_t pos, const LocalTimeZone* zone) {
    const date::year_month_day ymd{date::year(year), date::month(static_cast<unsigned>(month)),
                                   date::day(static_cast<unsigned>(day))};
    if (!ymd.ok())
        return std::nullopt;
    auto t = clockTimeAt(s, pos);
    if (!t || !takeMeridiem(s, pos, *t))
        return std::nullopt;
    const date::local_days local{ymd};
    if (pos == s.size())
        return localToUtcMillis(local, *t, zone);
    const auto offset = offsetAt(s, pos);
    if (!offset || pos != s.size())
        return std::nullopt;
    const std::int64_t seconds =
        (date::sys_days(ymd).time_since_epoch() / std::chrono::seconds(1)) + t->hour * 3600 +
        t->minute * 60 + t->second - *offset * 60;
    return seconds * 1000 + t->millis;
}

// "2026-09-01T08:30:00+03:00" and its shorter forms.
std::optional<std::int64_t> isoMillis(std::string_view s, const LocalTimeZone* zone) {
    std::size_t pos = 0;
    const auto year = digitsAt(s, pos, 4);
    if (!year || !takeChar(s, pos, '-'))
        return std::nullopt;
    const auto month = digitsAt(s, pos, 2);
    if (!month || !takeChar(s, pos, '-'))
        return std::nullopt;
    const auto day = digitsAt(s, pos, 2);
    if (!day || !(takeChar(s, pos, 'T') || takeChar(s, pos, ' ')))
        return std::nullopt;
    while (pos < s.size() && s[pos] == ' ')
        ++pos;
    return dateTimeMillis(*year, *month, *day, s, pos, zone);
}

// "01.09.2026 08:30[:00]", the form of Russian operators' bills.
std::optional<std::int64_t> dottedMillis(std::string_view s, const LocalTimeZone* zone) {
    std::size_t pos = 0;
    const auto day = digitsAt(s, pos, pos + 1 < s.size() && isDigit(s[pos + 1]) ? 2 : 1);
    if (!day || !takeChar(s, pos, '.'))
        return std::nullopt;
    const auto month = digitsAt(s, pos, 2);
    if (!month || !takeChar(s, pos, '.'))
        return std::nullopt;
    const auto year = digitsAt(s, pos, 4);
    if (!year || !takeChar(s, pos, ' '))
        return std::nullopt;
    while (pos < s.size() && s[pos] == ' ')
        ++pos;
    return dateTimeMillis(*year, *month, *day, s, pos, zone);
}

} // namespace

std::optional<std::int64_t> callStartMillis(std::string_view text, const LocalTimeZone* zone) {
    const std::string_view s = trimmed(text);
    if (const auto number = plainNumber(s))
        return *number >= kMillisFrom ? *number : *number * 1000;
    if (const auto iso = isoMillis(s, zone))
        return iso;
    return dottedMillis(s, zone);
}

std::optional<std::uint32_t> callTalkSeconds(std::string_view text) {
    const std::string_view s = trimmed(text);
    std::int64_t total = 0;
    std::size_t parts = 0;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t from = pos;
        while (pos < s.size() && isDigit(s[pos]))
            ++pos;
        const auto part = plainNumber(s.substr(from, pos - from));
        if (!part)
            return std::nullopt;
        // After the first, each part is two digits below 60.
        if (parts > 0 && (pos - from != 2 || *part > 59))
            return std::nullopt;
        total = total * 60 + *part;
        if (++parts > 3 || total > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
        if (pos == s.size())
            return static_cast<std::uint32_t>(total);
        if (s[pos] != ':')
            return std::nullopt;
        ++pos;
    }
}

} // namespace tariff
