#include "core/formats/levels_table_text.h"

#include "core/formats/comparison_formats.h"
#include "tests/support/examples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

using test::flat;

// 10 + 0.5 m, 40 + 0.25 m and 70 + 0.1 m dollars: at 10 minutes 15.0, 42.5
// and 71.0 (A the cheapest), at 1000 minutes 510.0, 290.0 and 170.0 (C). The
// second name is 23 characters, wider than the 11 of a cell.
const std::vector<NamedTariff> kThree = {
    {"A", flat(10, 0.5L)}, {"Длинное название тарифа", flat(40, 0.25L)}, {"C", flat(70, 0.1L)}};

// Part of the tariffs in a line: the minutes' column first, "*" only where
// the cheapest of all is among them, no trailing spaces.
TEST(LevelsTableText, LinesOfAllTariffsOrOfSome) {
    const TariffComparison comparison(kThree);
    const LevelsTableText table(comparison, Currency::usd, '.');
    const struct {
        const char* name;
        std::size_t first;
        std::size_t last;
        const char* heading;
        const char* atTen;
        const char* atThousand;
    } cases[] = {
        {"all", 0, 3, "  Мин./мес.           A Длинное название тарифа           C",
         "         10       15.0*                   42.5        71.0",
         "       1000      510.0                   290.0       170.0*"},
        {"the first", 0, 1, "  Мин./мес.           A", "         10       15.0*",
         "       1000      510.0"},
        {"the last two: A's mark is left out", 1, 3,
         "  Мин./мес. Длинное название тарифа           C",
         "         10                   42.5        71.0",
         "       1000                  290.0       170.0*"},
        {"none", 1, 1, "  Мин./мес.", "         10", "       1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.heading(c.first, c.last), c.heading);
        EXPECT_EQ(table.row(0, c.first, c.last), c.atTen);
        EXPECT_EQ(table.row(99, c.first, c.last), c.atThousand);
    }
    EXPECT_EQ(table.tariffCount(), 3u);
    EXPECT_EQ(LevelsTableText::minutesWidth(), 11u);
    EXPECT_EQ(table.columnWidth(0), 12u);
    EXPECT_EQ(table.columnWidth(1), 24u);
    EXPECT_EQ(table.columnWidth(2), 12u);
}

TEST(LevelsTableText, TheTitleNamesTheCurrency) {
    EXPECT_EQ(LevelsTableText::title(Currency::usd),
              "Стоимость, USD/мес. (* — самый дешёвый тариф)");
    EXPECT_EQ(LevelsTableText::title(Currency::rub),
              "Стоимость, руб./мес. (* — самый дешёвый тариф)");
}

// The text format is the title, an empty line, the table's lines and the
// notes: a printout laying out those parts shows what the command line
// prints.
TEST(LevelsTableText, TheTextFormatIsTitleTableAndNotes) {
    const TariffComparison comparison(kThree);
    std::string text;
    writeComparisonText(comparison, Currency::usd, ',',
                        [&](std::string_view bytes) { text.append(bytes); });
    const LevelsTableText table(comparison, Currency::usd, ',');
    std::string parts = LevelsTableText::title(Currency::usd) + "\n\n" + table.heading(0, 3) + "\n";
    for (std::size_t level = 0; level < TariffComparison::kLevels; ++level)
        parts += table.row(level, 0, 3) + "\n";
    writeComparisonNotes(comparison, Currency::usd, ',',
                         [&](std::string_view bytes) { parts.append(bytes); });
    EXPECT_EQ(text, parts);
    EXPECT_NE(text.find("         10       15,0*                   42,5        71,0\n"),
              std::string::npos);
    EXPECT_NE(parts.find("\nСамый дешёвый тариф:\n"), std::string::npos);
}

} // namespace
} // namespace tariff
