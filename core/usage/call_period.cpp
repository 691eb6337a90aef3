#include "core/usage/call_period.h"

#include "core/calc/checked_math.h"

#include <date/date.h>

#include <cstdio>

namespace tariff {

namespace {

constexpr Extended kDaysPerMonth = 30.436875L; // 365.2425 / 12

bool digitsAt(std::string_view text, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

int number(std::string_view text, std::size_t from, std::size_t count) {
    int n = 0;
    for (std::size_t i = from; i < from + count; ++i)
        n = n * 10 + (text[i] - '0');
    return n;
}

} // namespace

std::optional<DayNumber> dayNumber(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digitsAt(text, 0, 4) ||
        !digitsAt(text, 5, 2) || !digitsAt(text, 8, 2))
        return std::nullopt;
    const date::year_month_day ymd{date::year{number(text, 0, 4)},
                                   date::month{static_cast<unsigned>(number(text, 5, 2))},
                                   date::day{static_cast<unsigned>(number(text, 8, 2))}};
    if (!ymd.ok())
        return std::nullopt;
    return static_cast<DayNumber>(date::sys_days{ymd}.time_since_epoch().count());
}

std::string dayText(DayNumber day) {
    const date::year_month_day ymd{date::sys_days{date::days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

Extended CallPeriod::months() const {
    return div(static_cast<Extended>(days()), kDaysPerMonth);
}

} // namespace tariff
