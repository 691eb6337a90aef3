#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tariff {

// The order of day, month and year in the dates a CSV log writes with "/"
// or "-": "01/09/2026", "09/01/2026", "2026/09/01".
enum class DateOrder : std::uint8_t { DayMonthYear, MonthDayYear, YearMonthDay };

// The command line's names of the orders, in DateOrder order.
inline constexpr std::array<std::string_view, 3> kDateOrderKeys = {"dmy", "mdy", "ymd"};
std::optional<DateOrder> dateOrderOfKey(std::string_view key);

// What the date a start text begins with says of the file's order. Only a
// date with the year last, "nn/nn/yyyy" or "nn-nn-yyyy", can be read two
// ways: it is DayFirst when only the day-first reading is a real date
// ("13/01/2026"), MonthFirst when only the month-first one is, Either when
// both are and differ ("01/09/2026"). Anything else (a year-first or ISO
// date, "dd.mm.yyyy", epoch numbers, "05/05/2026", no date) says nothing.
enum class DateClue : std::uint8_t { Nothing, DayFirst, MonthFirst, Either };
DateClue dateClue(std::string_view start);

// The date a start text begins with as written ("01/09/2026" of
// "01/09/2026 09:00", blanks before it left out), "" when it begins with
// none. What a question to the user may show of an entry: no time, no more.
std::string_view writtenDateText(std::string_view start);

// The calendar date the date a start text begins with is in order (a
// year-first one always year first), nothing when it is no real date so
// read.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};
std::optional<CalendarDate> calendarDate(std::string_view start, DateOrder order);

// The start with the date it begins with written as ISO 8601 "yyyy-mm-dd",
// the rest after it as it is: a year-first date always; a year-last one by
// order (day first when order is nothing, which only a date that reads the
// same both ways is given), never when order is YearMonthDay. Any other
// text as it is, for callStartMillis to read or refuse.
std::string isoDated(std::string_view start, std::optional<DateOrder> order);

} // namespace tariff
