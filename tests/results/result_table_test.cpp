/*
 * Checks the result grid from its headings through its calculated costs to failed calculations.
 * Row 0 holds the headings and rows 1 to 100 the levels of 10 to 1000 minutes, with dollars in
 * column 1 and rubles in column 2. The calculation tests start from test::headedTable(), call
 * calculate with a set of parameters and a decimal separator, and read the cells back as text. The
 * arrays behind the cells, minutes() and costUsd(), have no heading entry, so row r is found there
 * at index r - 1.
 */
#include "core/results/result_table.h"

#include "tests/support/examples.h"

#include "core/calc/error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tariff {
namespace {

// Flattens the table column by column, headings included, so that two whole tables can be compared
// in one check.
std::vector<std::string> allCells(const ResultTable& table) {
    std::vector<std::string> cells;
    for (int column = 0; column < table.columnCount(); ++column)
        for (int row = 0; row < table.rowCount(); ++row)
            cells.push_back(table.cell(column, row));
    return cells;
}

TEST(ResultTableHeadings, FillHeadingsAndTalkTimeOnly) {
    ResultTable table;
    // A cell of a table that was never filled reads as empty text and does not throw.
    EXPECT_EQ(table.cell(0, 0), "");
    table.fillHeadings();

    EXPECT_EQ(table.cell(0, 0), "Мин./мес.");
    EXPECT_EQ(table.cell(1, 0), "USD/мес.");
    EXPECT_EQ(table.cell(2, 0), "руб./мес.");
    // The index shift in numbers: row 7 shows "70" and minutes()[6] is 70. The cost columns must
    // stay empty until calculate runs.
    for (int row = 1; row <= 100; ++row) {
        EXPECT_EQ(table.cell(0, row), std::to_string(10 * row)) << "row " << row;
        EXPECT_EQ(table.minutes()[static_cast<std::size_t>(row - 1)], 10 * row);
        EXPECT_EQ(table.cell(1, row), "") << "row " << row;
        EXPECT_EQ(table.cell(2, row), "") << "row " << row;
    }
}

// The same texts for readers that build no table (the comparison's outputs).
TEST(ResultTableHeadings, WithoutATable) {
    EXPECT_EQ(ResultTable::heading(0), "Мин./мес.");
    EXPECT_EQ(ResultTable::heading(1), "USD/мес.");
    EXPECT_EQ(ResultTable::heading(2), "руб./мес.");
    EXPECT_THROW(ResultTable::heading(3), std::out_of_range);
    // This is checked while compiling, so levels() has to stay usable in constant expressions.
    static_assert(ResultTable::levels().front() == 10 && ResultTable::levels().back() == 1000);
    EXPECT_EQ(ResultTable::levels()[49], 500);
    EXPECT_EQ(ResultTable::levelText(0), "10");
    EXPECT_EQ(ResultTable::levelText(99), "1000");
    // Levels count from 0 without a heading: 99 is the last one and 100 is refused, although 100
    // is a valid row for cell().
    EXPECT_THROW(ResultTable::levelText(100), std::out_of_range);
}

TEST(ResultTableCells, OutsideTheGridIsRefused) {
    ResultTable table;
    // Columns 3 and 101 rows down are the first places past the grid, which ends at column 2 and
    // row 100. Writing is held to the same bounds as reading.
    EXPECT_THROW(table.cell(3, 0), std::out_of_range);
    EXPECT_THROW(table.cell(0, 101), std::out_of_range);
    EXPECT_THROW(table.setCell(-1, 0, "x"), std::out_of_range);
}

struct WorkedRowCase {
    const char* name;
    char separator;
    int row;
    const char* dollars;
    const char* rubles;
};

class ResultTableWorkedExample : public ::testing::TestWithParam<WorkedRowCase> {};

TEST_P(ResultTableWorkedExample, ShowsTheRow) {
    const WorkedRowCase& c = GetParam();
    ResultTable table = test::headedTable();
    // The expected dollars fit 10 + 0.09 for each minute, and the rubles are 28.2 times that: 10
    // minutes give 10.9, and 10.9 * 28.2 = 307.38 is shown as 307.4. The separator changes only
    // the decimal sign, with no grouping of thousands ("2820,0").
    table.calculate(test::workedExample(), c.separator);
    EXPECT_EQ(table.cell(1, c.row), c.dollars);
    EXPECT_EQ(table.cell(2, c.row), c.rubles);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ResultTableWorkedExample,
    ::testing::Values(WorkedRowCase{"TenMinutes", '.', 1, "10.9", "307.4"},
                      WorkedRowCase{"HundredMinutes", '.', 10, "19.0", "535.8"},
                      WorkedRowCase{"HundredMinutesComma", ',', 10, "19,0", "535,8"},
                      WorkedRowCase{"ThousandMinutesComma", ',', 100, "100,0", "2820,0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Tariffs whose every row costs the fee: the sign and rounding of the texts.
struct FeeOnlyCase {
    const char* name;
    Extended fee;
    Extended rate;
    char separator;
    const char* dollars;
    const char* rubles;
};

class ResultTableFeeOnly : public ::testing::TestWithParam<FeeOnlyCase> {};

TEST_P(ResultTableFeeOnly, EveryRowShows) {
    const FeeOnlyCase& c = GetParam();
    ResultTable table = test::headedTable();
    table.calculate(test::feeOnly(c.fee, c.rate), c.separator);
    for (int row = 1; row <= 100; ++row) {
        // ASSERT stops at the first wrong row, where EXPECT could report the same mistake a
        // hundred times.
        ASSERT_EQ(table.cell(1, row), c.dollars) << "row " << row;
        ASSERT_EQ(table.cell(2, row), c.rubles) << "row " << row;
    }
}

// A cost that rounds to zero shows no minus sign: -0.04 dollars gives "0.0", while the rubles come
// from the unrounded cost, -0.04 * 28.2 = -1.128, and give "-1.1". The same holds for -5 at a rate
// of 0. In the last case rounding carries into the whole part, 1000.96 to 1001.0.
INSTANTIATE_TEST_SUITE_P(
    Fees, ResultTableFeeOnly,
    ::testing::Values(FeeOnlyCase{"RateZeroBesideNegativeCost", -5, 0, '.', "-5.0", "0.0"},
                      FeeOnlyCase{"RateZeroBesideNegativeCostComma", -5, 0, ',', "-5,0", "0,0"},
                      FeeOnlyCase{"NegativeCostRoundingToZero", -0.04L, 28.2L, '.', "0.0", "-1.1"},
                      FeeOnlyCase{"RoundsUpToTheNextWhole", 1000.96L, 1, '.', "1001.0", "1001.0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultTableCalculate, AllZeroFailsOnTheFirstRowAndChangesNothing) {
    ResultTable table = test::headedTable();
    const auto before = allCells(table);
    try {
        table.calculate(TariffParameters{}, '.');
        FAIL() << "no error";
    } catch (const MathError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
    // The snapshot was taken after the headings were filled, so this also shows that the failure
    // left the headings and minutes alone.
    EXPECT_EQ(allCells(table), before);
}

// An outgoing price of 2^118 dollars a minute: the monthly cost reaches 2^127
// at 512 minutes, so rows 1..51 succeed and row 52 fails to store. Every
// product is exact, so the texts do not hang on rounding.
TariffParameters overflowingFromRow52() {
    // A rate of 1 makes the rubles the same number as the dollars. Row 51 costs 510 * 2^118, about
    // 1.695E38, just under 2^127 at about 1.701E38; row 52 with 520 minutes is past it.
    TariffParameters p = test::feeOnly(0, 1);
    p.outgoing.dayPrice = std::ldexp(1.0L, 118);
    return p;
}

TEST(ResultTableCalculate, FailurePartWayKeepsTheOldTextsFromThatRowOn) {
    ResultTable table = test::headedTable();
    table.calculate(test::workedExample(), '.');
    // A copy is needed because the next calculate writes into the same table before it fails.
    const ResultTable old = table;

    try {
        table.calculate(overflowingFromRow52(), '.');
        FAIL() << "no error";
    } catch (const MathError& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
    for (int row = 1; row <= 100; ++row) {
        const auto level = static_cast<std::size_t>(row - 1);
        // Comparing "changed" with this flag checks both directions: rows 1 to 51 must hold new
        // costs, and rows from 52 on must still hold the old ones. It needs two parameter sets
        // whose costs differ in every reached row.
        const bool reached = row <= 51;
        for (int column = 1; column <= 2; ++column)
            EXPECT_EQ(table.cell(column, row) != old.cell(column, row), reached)
                << "cell " << column << "," << row << ": " << table.cell(column, row);
        EXPECT_EQ(table.costUsd()[level] != old.costUsd()[level], reached) << "row " << row;
    }
    EXPECT_EQ(table.cell(1, 51), "1.69476569462577E38"); // too large for the pattern
}

TEST(ResultTableCalculate, RecalculatingReplacesEveryCostAndNothingElse) {
    ResultTable table = test::headedTable();
    table.calculate(test::workedExample(), '.');
    const ResultTable first = table;

    table.calculate(test::workedExample(), '.');
    EXPECT_EQ(allCells(table), allCells(first)) << "same parameters, same texts";

    // Only the fee differs, and it enters every row, so a cost cell that kept its text would have
    // been skipped by the second calculation.
    TariffParameters dearer = test::workedExample();
    dearer.monthlyFee = 20;
    table.calculate(dearer, '.');
    for (int row = 0; row <= 100; ++row) {
        EXPECT_EQ(table.cell(0, row), first.cell(0, row));
        if (row == 0) {
            EXPECT_EQ(table.cell(1, 0), first.cell(1, 0));
            EXPECT_EQ(table.cell(2, 0), first.cell(2, 0));
            continue;
        }
        EXPECT_NE(table.cell(1, row), first.cell(1, row)) << "row " << row;
        EXPECT_NE(table.cell(2, row), first.cell(2, row)) << "row " << row;
    }
}

} // namespace
} // namespace tariff
