#include "core/call_log/date_order.h"

#include <date/date.h>

#include <algorithm>

namespace tariff {

namespace {

// A date's three numbers as written, with where its text ends.
struct WrittenDate {
    int parts[3] = {0, 0, 0};
    bool yearFirst = false;
    std::size_t end = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t leadingBlanks(std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t'))
        ++pos;
    return pos;
}

// "yyyy/m/d", "yyyy-m-d", "d/m/yyyy", "d-m-yyyy" (one separator twice; one
// or two digits for day and month), followed by the end, a blank or a "T".
std::optional<WrittenDate> writtenDate(std::string_view s) {
    WrittenDate date;
    std::size_t pos = leadingBlanks(s);
    std::size_t digits[3] = {0, 0, 0};
    char separator = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t from = pos;
        while (pos < s.size() && isDigit(s[pos]) && pos - from < 5) {
            date.parts[i] = date.parts[i] * 10 + (s[pos] - '0');
            ++pos;
        }
        digits[i] = pos - from;
        if (i == 2)
            break;
        if (pos >= s.size() || (s[pos] != '/' && s[pos] != '-') ||
            (separator != 0 && s[pos] != separator))
            return std::nullopt;
        separator = s[pos++];
    }
    if (pos < s.size() && s[pos] != ' ' && s[pos] != '\t' && s[pos] != 'T')
        return std::nullopt;
    const auto shortPart = [](std::size_t n) { return n == 1 || n == 2; };
    if (digits[0] == 4 && shortPart(digits[1]) && shortPart(digits[2]))
        date.yearFirst = true;
    else if (!(shortPart(digits[0]) && shortPart(digits[1]) && digits[2] == 4))
        return std::nullopt;
    date.end = pos;
    return date;
}

bool isRealDate(int year, int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 &&
           date::year_month_day(date::year(year), date::month(static_cast<unsigned>(month)),
                                date::day(static_cast<unsigned>(day)))
               .ok();
}

// n's last `count` digits, with leading zeros.
std::string digitsOf(int n, int count) {
    std::string text(static_cast<std::size_t>(count), '0');
    for (int i = count - 1; i >= 0; --i, n /= 10)
        text[static_cast<std::size_t>(i)] = static_cast<char>('0' + n % 10);
    return text;
}

} // namespace

std::optional<DateOrder> dateOrderOfKey(std::string_view key) {
    const auto known = std::find(kDateOrderKeys.begin(), kDateOrderKeys.end(), key);
    if (known == kDateOrderKeys.end())
        return std::nullopt;
    return static_cast<DateOrder>(known - kDateOrderKeys.begin());
}

DateClue dateClue(std::string_view start) {
    const auto date = writtenDate(start);
    if (!date || date->yearFirst)
        return DateClue::Nothing;
    const int first = date->parts[0];
    const int second = date->parts[1];
    const int year = date->parts[2];
    const bool dayFirst = isRealDate(year, second, first);
    const bool monthFirst = isRealDate(year, first, second);
    if (dayFirst && monthFirst)
        return first == second ? DateClue::Nothing : DateClue::Either;
    if (dayFirst)
        return DateClue::DayFirst;
    return monthFirst ? DateClue::MonthFirst : DateClue::Nothing;
}

std::string_view writtenDateText(std::string_view start) {
    const auto date = writtenDate(start);
    if (!date)
        return {};
    const std::size_t from = leadingBlanks(start);
    return start.substr(from, date->end - from);
}

namespace {

std::optional<CalendarDate> calendarDate(const WrittenDate& date, DateOrder order) {
    CalendarDate read{date.parts[0], date.parts[1], date.parts[2]};
    if (!date.yearFirst) {
        if (order == DateOrder::YearMonthDay)
            return std::nullopt;
        const bool monthFirst = order == DateOrder::MonthDayYear;
        read = {date.parts[2], date.parts[monthFirst ? 0 : 1], date.parts[monthFirst ? 1 : 0]};
    }
    if (!isRealDate(read.year, read.month, read.day))
        return std::nullopt;
    return read;
}

} // namespace

std::optional<CalendarDate> calendarDate(std::string_view start, DateOrder order) {
    const auto date = writtenDate(start);
    if (!date)
        return std::nullopt;
    return calendarDate(*date, order);
}

std::string isoDated(std::string_view start, std::optional<DateOrder> order) {
    const auto date = writtenDate(start);
    if (!date)
        return std::string(start);
    const auto read = calendarDate(*date, order.value_or(DateOrder::DayMonthYear));
    if (!read)
        return std::string(start);
    return digitsOf(read->year, 4) + "-" + digitsOf(read->month, 2) + "-" + digitsOf(read->day, 2) +
           std::string(start.substr(date->end));
}

} // namespace tariff
