// A CSV log whose dates never show their order: what the error gives for the
// user to choose it (the first such date's text alone and its line), and the
// calendar date that text is in each order, which the question shows.

#include "core/call_log/call_log.h"
#include "core/call_log/date_order.h"
#include "tests/usage/csv_log_case.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tariff {
namespace {

using test::moscow;

struct Refusal {
    std::uint64_t line = 0;
    std::string date; // "(read)" when the log reads, "(other)" for another error
    bool operator==(const Refusal&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Refusal& r) {
    return out << "line " << r.line << " date \"" << r.date << "\"";
}

// What the CsvDateOrderError reading the bytes throws gives, whole and in
// blocks of 1 to 8 bytes.
Refusal refusalOf(const std::string& bytes) {
    Refusal first;
    for (const std::size_t size : {std::size_t{65536}, std::size_t{1}, std::size_t{2},
                                   std::size_t{3}, std::size_t{5}, std::size_t{8}}) {
        Refusal refusal;
        try {
            readCallLogBytes(bytes, moscow(), size);
            refusal.date = "(read)";
        } catch (const CsvDateOrderError& e) {
            refusal = {e.line(), e.date()};
        } catch (const CallLogError&) {
            refusal.date = "(other)";
        }
        if (size == 65536)
            first = refusal;
        else
            EXPECT_EQ(refusal, first) << "blocks of " << size;
    }
    return first;
}

TEST(CsvDateOrderError, GivesTheFirstTwoWayDatesTextAndLineAlone) {
    const struct {
        const char* name;
        std::string bytes;
        Refusal refusal;
    } cases[] = {
        {"the date of a start, without its time or the row's number",
         "Date,Duration,Type,Number\n01/09/2026 09:00,38,in,+79001234567\n"
         "02-09-2026 10:00,5,out,+79007654321\n",
         {2, "01/09/2026"}},
        {"a date column of its own, after dates that say nothing",
         "Дата;Время;Длительность;Тип\n05/05/2026;09:00;38;вх\n01.09.2026;09:00;1;вх\n"
         "06/07/2026;21:00;38;вх\n",
         {4, "06/07/2026"}},
        {"dashes, one digit, a 12-hour time and a blank before",
         "Date,Duration,Type\n\" 3-4-2026 9:00:00 PM\",38,in\n",
         {2, "3-4-2026"}},
        {"the end's date, when the start's reads the same both ways",
         "Start,End,Type\n05/05/2026 23:59,06/05/2026 00:01,out\n",
         {2, "06/05/2026"}},
        {"below a bill's title",
         "Детализация\nDate,Duration,Type\n01/02/2026 09:00,38,in\n",
         {3, "01/02/2026"}},
        {"a later date shows the order: no error",
         "Date,Duration,Type\n01/09/2026 09:00,38,in\n13/09/2026 09:00,5,out\n",
         {0, "(read)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusalOf(c.bytes), c.refusal) << c.name;
}

// The command line's message is kept, with the option it names.
TEST(CsvDateOrderError, TheMessageStillNamesTheOption) {
    try {
        readCallLogBytes("Date,Duration,Type\n01/09/2026 09:00,38,in\n", moscow());
        FAIL() << "read";
    } catch (const CsvDateOrderError& e) {
        EXPECT_STREQ(e.what(), "строка 2: по датам не понять, день или месяц записан первым: "
                               "укажите --date-order dmy или mdy");
    }
}

TEST(CsvDateOrderError, TheDatesTextReadInEachOrder) {
    using Date = std::optional<std::tuple<int, int, int>>;
    const auto read = [](std::string_view text, DateOrder order) -> Date {
        const auto date = calendarDate(text, order);
        if (!date)
            return std::nullopt;
        return std::tuple(date->year, date->month, date->day);
    };
    const struct {
        const char* text;
        Date dayFirst, monthFirst, yearFirst;
    } cases[] = {
        {"03/04/2026", std::tuple(2026, 4, 3), std::tuple(2026, 3, 4), std::nullopt},
        {"3-12-2026", std::tuple(2026, 12, 3), std::tuple(2026, 3, 12), std::nullopt},
        {"13/01/2026", std::tuple(2026, 1, 13), std::nullopt, std::nullopt},
        {"2026/04/03", std::tuple(2026, 4, 3), std::tuple(2026, 4, 3), std::tuple(2026, 4, 3)},
        {"02/30/2026", std::nullopt, std::nullopt, std::nullopt},
        {"03.04.2026", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.text, DateOrder::DayMonthYear), c.dayFirst) << c.text;
        EXPECT_EQ(read(c.text, DateOrder::MonthDayYear), c.monthFirst) << c.text;
        EXPECT_EQ(read(c.text, DateOrder::YearMonthDay), c.yearFirst) << c.text;
    }
    EXPECT_EQ(writtenDateText(" 01/09/2026 09:00"), "01/09/2026");
    EXPECT_EQ(writtenDateText("2026-09-01T09:00:00Z"), "2026-09-01");
    EXPECT_EQ(writtenDateText("01.09.2026 09:00"), "");
}

} // namespace
} // namespace tariff
