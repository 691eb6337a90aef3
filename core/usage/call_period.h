#pragma once

#include "core/calc/extended.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tariff {

// A local calendar day as days since 1970-01-01.
using DayNumber = std::int32_t;

// "YYYY-MM-DD" of a real date; nothing for any other text.
std::optional<DayNumber> dayNumber(std::string_view text);
std::string dayText(DayNumber day);

// The days a log is priced over, both ends included.
struct CallPeriod {
    DayNumber first = 0;
    DayNumber last = -1;

    std::int64_t days() const { return std::int64_t{last} - first + 1; }
    // Days / 30.436875, the mean month of the Gregorian calendar, in the
    // calculator's checked arithmetic.
    Extended months() const;
};

} // namespace tariff
