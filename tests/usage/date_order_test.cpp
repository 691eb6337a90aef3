#include "core/call_log/date_order.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tariff {
namespace {

TEST(DateOrder, TheOptionsKeys) {
    EXPECT_EQ(dateOrderOfKey("dmy"), DateOrder::DayMonthYear);
    EXPECT_EQ(dateOrderOfKey("mdy"), DateOrder::MonthDayYear);
    EXPECT_EQ(dateOrderOfKey("ymd"), DateOrder::YearMonthDay);
    EXPECT_EQ(dateOrderOfKey("DMY"), std::nullopt);
    EXPECT_EQ(dateOrderOfKey(""), std::nullopt);
}

// Only a year-last date can say anything, and only a real date counts.
TEST(DateOrder, WhatADateSaysOfItsFilesOrder) {
    const struct {
        const char* start;
        DateClue clue;
    } cases[] = {
        {"13/01/2026 09:00", DateClue::DayFirst},
        {"31-12-2026", DateClue::DayFirst},
        {"01/13/2026 09:00", DateClue::MonthFirst},
        {"2/29/2028 9:00", DateClue::MonthFirst}, // 29 February of a leap year
        {"29/02/2027 09:00", DateClue::Nothing},  // no such day either way
        {"01/09/2026 09:00", DateClue::Either},
        {" 1/2/2026T09:00", DateClue::Either},
        {"05/05/2026 09:00", DateClue::Nothing}, // the same either way
        {"00/05/2026 09:00", DateClue::Nothing},
        {"2026/01/13 09:00", DateClue::Nothing}, // year first
        {"2026-09-01T09:00:00Z", DateClue::Nothing},
        {"01.09.2026 09:00", DateClue::Nothing}, // the Russian form, day first
        {"01/09-2026 09:00", DateClue::Nothing}, // two separators
        {"01/09/26 09:00", DateClue::Nothing},   // a two-digit year
        {"001/09/2026 09:00", DateClue::Nothing},
        {"01/09/2026:09:00", DateClue::Nothing},
        {"1788242400", DateClue::Nothing},
        {"", DateClue::Nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dateClue(c.start), c.clue) << c.start;
}

TEST(DateOrder, DatesBecomeIso) {
    const struct {
        const char* start;
        std::optional<DateOrder> order;
        const char* iso;
    } cases[] = {
        {"01/09/2026 09:00", DateOrder::DayMonthYear, "2026-09-01 09:00"},
        {"01/09/2026 09:00", DateOrder::MonthDayYear, "2026-01-09 09:00"},
        {"01/09/2026 09:00", DateOrder::YearMonthDay, "01/09/2026 09:00"},
        {"05/05/2026 09:00", std::nullopt, "2026-05-05 09:00"},
        {"1-9-2026T9:00Z", DateOrder::DayMonthYear, "2026-09-01T9:00Z"},
        {"2026/9/1 09:00:05", DateOrder::MonthDayYear, "2026-09-01 09:00:05"},
        {"2026/9/1", DateOrder::YearMonthDay, "2026-09-01"},
        {"0999/12/31 00:00", std::nullopt, "0999-12-31 00:00"},
        {"13/09/2026 09:00", DateOrder::MonthDayYear, "13/09/2026 09:00"}, // no month 13
        {"01.09.2026 09:00", DateOrder::MonthDayYear, "01.09.2026 09:00"},
        {"1788242400", DateOrder::DayMonthYear, "1788242400"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isoDated(c.start, c.order), c.iso) << c.start;
}

} // namespace
} // namespace tariff
