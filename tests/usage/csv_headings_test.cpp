// A CSV log whose columns the reader cannot place: the headings it gives for
// the user to name them, and the --columns text that names them back.

#include "core/call_log/call_log.h"
#include "core/call_log/csv_columns.h"
#include "tests/usage/csv_log_case.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace tariff {
namespace {

using test::moscow;
using Headings = std::vector<std::string>;

// The headings of the CsvHeadingsError reading the bytes throws, whole and
// in blocks of 1 to 8 bytes; "(read)" when it reads, "(other)" for another
// error.
Headings headingsOf(const std::string& bytes, const std::string& columns = {}) {
    Headings first;
    for (const std::size_t size : {std::size_t{65536}, std::size_t{1}, std::size_t{2},
                                   std::size_t{3}, std::size_t{5}, std::size_t{8}}) {
        Headings headings;
        try {
            readCallLogBytes(bytes, moscow(columns), size);
            headings = {"(read)"};
        } catch (const CsvHeadingsError& e) {
            headings = e.headings();
        } catch (const CallLogError&) {
            headings = {"(other)"};
        }
        if (size == 65536)
            first = headings;
        else
            EXPECT_EQ(headings, first) << "blocks of " << size;
    }
    return first;
}

TEST(CsvHeadings, TheLineOfHeadingsIsGivenNeverARowOfCalls) {
    const struct {
        const char* name;
        std::string bytes;
        std::string columns;
        Headings headings;
    } cases[] = {
        {"headings the reader does not know",
         "Когда;Сколько;Куда\n01.09.2026 09:00;38;исх\n",
         "",
         {"Когда", "Сколько", "Куда"}},
        {"below a bill's title and its number, an empty field and a digit kept",
         "Детализация\nНомер;+79000000001\nКогда;Сколько;Куда;;Сумма, 1 руб\n"
         "01.09.2026 09:00;38;исх;;1\n",
         "",
         {"Когда", "Сколько", "Куда", "", "Сумма, 1 руб"}},
        {"comma-separated, the longest such line",
         "When,How long\nWhen,How long,Where\n"
         "2026-09-01 09:00,38,out\n",
         "",
         {"When", "How long", "Where"}},
        {"only rows of calls: nothing", "01.09.2026 09:00;38;исх\n01.09.2026 10:00;40;вх\n", "",
         Headings{}},
        {"a name and a number in a title: nothing",
         "Абонент;Иванов Иван;+79000000001\n01.09.2026 09:00;38;исх\n", "", Headings{}},
        {"two fields are no line of headings", "Абонент;Иванов\n01.09.2026 09:00;38;исх\n", "",
         Headings{}},
        {"a start found, the duration not",
         "Детализация\nДата;Номер;Тип\n01.09.2026 09:00;+7900;вх\n",
         "",
         {"Дата", "Номер", "Тип"}},
        {"the user's column not in the file",
         "Когда;Сколько;Куда\n01.09.2026 09:00;38;исх\n",
         "start=Когда,duration=Длительность,direction=Куда",
         {"Когда", "Сколько", "Куда"}},
        {"named: read",
         "Когда;Сколько;Куда\n01.09.2026 09:00;38;исх\n",
         "start=Когда,duration=Сколько,direction=Куда",
         {"(read)"}},
        {"not a CSV reason: another error", "Дата и время;Длительность;Тип\n", "", {"(other)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(headingsOf(c.bytes, c.columns), c.headings) << c.name;
}

// What the window's dialog makes of the headings chosen: read back as the
// same names, a comma and a quote in one included.
TEST(CsvHeadings, TheColumnsTextNamesTheHeadingsBack) {
    std::array<std::string, kCsvColumnCount> headings{};
    headings[static_cast<std::size_t>(CsvColumn::Start)] = "Дата, время";
    headings[static_cast<std::size_t>(CsvColumn::Duration)] = "Длит \"сек\"";
    headings[static_cast<std::size_t>(CsvColumn::Direction)] = "Куда";
    const std::string text = csvColumnsText(headings);
    EXPECT_EQ(text, "start=\"Дата, время\",duration=\"Длит \"\"сек\"\"\",direction=\"Куда\"");
    const CsvColumnChoice choice = csvColumnChoice(text);
    EXPECT_EQ(choice.given[static_cast<std::size_t>(CsvColumn::Start)], "Дата, время");
    EXPECT_EQ(choice.given[static_cast<std::size_t>(CsvColumn::Duration)], "Длит \"сек\"");
    EXPECT_EQ(choice.given[static_cast<std::size_t>(CsvColumn::Direction)], "Куда");
    EXPECT_EQ(csvColumnsText({}), "");

    const std::string log = "\"Дата, время\";\"Длит \"\"сек\"\"\";Куда\n01.09.2026 09:00;38;исх\n";
    EXPECT_EQ(test::callTexts(readCallLogBytes(log, moscow(text))),
              std::vector<std::string>{"out 2026-09-01T06:00:00Z 38"});
}

} // namespace
} // namespace tariff
