#include "compare/tariff_comparison.h"

#include "calc/cost_model.h"
#include "tests/support/examples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

// Fee plus a flat price per minute: talk all outgoing, one unit a minute.
TariffParameters flat(Extended fee, Extended perMinute) {
    TariffParameters p;
    p.exchangeRate = 30;
    p.monthlyFee = fee;
    p.outgoing.billingUnitSeconds = 60;
    p.outgoing.dayPrice = perMinute;
    p.incoming.billingUnitSeconds = 60;
    return p;
}

std::size_t levelIndex(int minutes) {
    return static_cast<std::size_t>(minutes / 10 - 1);
}

TEST(TariffComparison, EachTableIsTheWindowsTable) {
    const std::vector<NamedTariff> tariffs = {{"Пример", test::workedExample()},
                                              {"B", flat(21, 0.05L)}};
    const TariffComparison comparison(tariffs, ',');
    ASSERT_EQ(comparison.tariffs().size(), 2u);
    const ComparedTariff& example = comparison.tariffs()[0];
    EXPECT_EQ(example.name, "Пример");
    EXPECT_EQ(example.table.cell(0, 0), "Мин./мес.");
    EXPECT_EQ(example.table.cell(0, 10), "100");
    EXPECT_EQ(example.table.cell(1, 10), "19,0");
    EXPECT_EQ(example.table.cell(2, 10), "535,8");
    EXPECT_EQ(example.rowsDone, 100);
    EXPECT_FALSE(example.error);
    EXPECT_EQ(comparison.levels().front(), 10);
    EXPECT_EQ(comparison.levels().back(), 1000);
}

TEST(TariffComparison, CheapestRangesAndBreakEvenOfTwoLines) {
    // 10 + 0.09 m against 21 + 0.05 m: equal at 275 minutes.
    const std::vector<NamedTariff> tariffs = {{"A", flat(10, 0.09L)}, {"B", flat(21, 0.05L)}};
    const TariffComparison comparison(tariffs, '.');
    EXPECT_EQ(comparison.cheapest()[levelIndex(270)], 0u);
    EXPECT_EQ(comparison.cheapest()[levelIndex(280)], 1u);
    EXPECT_EQ(comparison.cheapest()[levelIndex(1000)], 1u);

    const auto& ranges = comparison.ranges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].from, 0);
    EXPECT_EQ(ranges[0].tariff, 0u);
    ASSERT_TRUE(ranges[0].to);
    EXPECT_NEAR(static_cast<double>(*ranges[0].to), 275.0, 1e-9);
    EXPECT_EQ(ranges[1].from, *ranges[0].to);
    EXPECT_FALSE(ranges[1].to);
    EXPECT_EQ(ranges[1].tariff, 1u);

    ASSERT_EQ(comparison.breakEvens().size(), 1u);
    const BreakEven& pair = comparison.breakEvens()[0];
    EXPECT_EQ(pair.first, 0u);
    EXPECT_EQ(pair.second, 1u);
    ASSERT_TRUE(pair.minutes);
    EXPECT_NEAR(static_cast<double>(*pair.minutes), 275.0, 1e-9);
}

TEST(TariffComparison, EqualTariffsGoToTheFirstAndNeverBreakEven) {
    const std::vector<NamedTariff> tariffs = {{"first", flat(10, 0.09L)},
                                              {"second", flat(10, 0.09L)}};
    const TariffComparison comparison(tariffs, '.');
    for (const auto& cheapest : comparison.cheapest())
        EXPECT_EQ(cheapest, 0u);
    ASSERT_EQ(comparison.ranges().size(), 1u);
    EXPECT_EQ(comparison.ranges()[0].tariff, 0u);
    EXPECT_FALSE(comparison.breakEvens()[0].minutes);
}

TEST(TariffComparison, EnvelopeSkipsATariffNeverCheapestAndOnesCheapestOnlyBeforeZero) {
    const std::vector<NamedTariff> tariffs = {
        {"steep", flat(5, 0.2L)},     // cheapest up to 50 minutes
        {"never", flat(20, 0.15L)},   // above the others everywhere
        {"flat", flat(15, 0.0L)},     // cheapest from 50 minutes on
        {"dearer", flat(16, 0.0L)},   // parallel to "flat", never cheapest
        {"negative", flat(30, 0.3L)}, // meets "steep" only at -250 minutes
    };
    const TariffComparison comparison(tariffs, '.');
    const auto& ranges = comparison.ranges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].tariff, 0u);
    EXPECT_NEAR(static_cast<double>(*ranges[0].to), 50.0, 1e-9);
    EXPECT_EQ(ranges[1].tariff, 2u);

    // (steep, negative) meet at -250 only; (flat, dearer) are parallel.
    for (const BreakEven& pair : comparison.breakEvens()) {
        if ((pair.first == 0 && pair.second == 4) || (pair.first == 2 && pair.second == 3)) {
            EXPECT_FALSE(pair.minutes) << pair.first << "," << pair.second;
        }
    }
    EXPECT_EQ(comparison.breakEvens().size(), 10u);
}

TEST(TariffComparison, EqualFeesBreakEvenAtZeroAndTheFlatterOneTakesOver) {
    const std::vector<NamedTariff> tariffs = {{"steep", flat(10, 0.2L)}, {"flat", flat(10, 0.1L)}};
    const TariffComparison comparison(tariffs, '.');
    ASSERT_EQ(comparison.ranges().size(), 1u);
    EXPECT_EQ(comparison.ranges()[0].tariff, 1u);
    ASSERT_TRUE(comparison.breakEvens()[0].minutes);
    EXPECT_EQ(*comparison.breakEvens()[0].minutes, 0);
}

TEST(TariffComparison, AFailedTariffKeepsItsRowsAndTakesNoPart) {
    TariffParameters zeroUnit = flat(1, 0.01L);
    zeroUnit.incoming.billingUnitSeconds = 0;
    // A negative price so large that 180 minutes cost more than Real48 holds (2^127):
    // cheapest of all in the rows it reaches, were it to take part.
    const TariffParameters overflowing = flat(0, -1e36L);
    const std::vector<NamedTariff> tariffs = {
        {"zero unit", zeroUnit}, {"overflow", overflowing}, {"fine", flat(10, 0.1L)}};
    const TariffComparison comparison(tariffs, ',');

    const ComparedTariff& zero = comparison.tariffs()[0];
    EXPECT_EQ(zero.error, "Floating point division by zero");
    EXPECT_EQ(zero.rowsDone, 0);
    EXPECT_EQ(zero.table.cell(1, 1), "");
    EXPECT_EQ(zero.table.cell(0, 1), "10");

    const ComparedTariff& overflow = comparison.tariffs()[1];
    EXPECT_EQ(overflow.error, "Floating point overflow");
    EXPECT_EQ(overflow.rowsDone, 17);
    EXPECT_FALSE(overflow.table.cell(1, 17).empty());
    EXPECT_EQ(overflow.table.cell(1, 18), "");

    for (const auto& cheapest : comparison.cheapest())
        EXPECT_EQ(cheapest, 2u);
    ASSERT_EQ(comparison.ranges().size(), 1u);
    EXPECT_EQ(comparison.ranges()[0].tariff, 2u);
    EXPECT_TRUE(comparison.breakEvens().empty());
}

TEST(TariffComparison, NoTariffGivesNoCheapestAndNoRanges) {
    const TariffComparison comparison(std::span<const NamedTariff>(), '.');
    EXPECT_TRUE(comparison.tariffs().empty());
    for (const auto& cheapest : comparison.cheapest())
        EXPECT_FALSE(cheapest);
    EXPECT_TRUE(comparison.ranges().empty());
    EXPECT_TRUE(comparison.breakEvens().empty());
}

TEST(TariffComparison, ExactCostIsTheCostModelsAtAnyMinutes) {
    const std::vector<NamedTariff> tariffs = {{"Пример", test::workedExample()}};
    const TariffComparison comparison(tariffs, '.');
    const ComparedTariff& example = comparison.tariffs()[0];
    EXPECT_EQ(example.exactCost(100), example.table.costUsd()[9]);
    EXPECT_EQ(example.exactCost(12345), monthlyCost(Real48::store(12345), test::workedExample()));
    EXPECT_NEAR(static_cast<double>(example.line.at(100)), 19.0, 1e-9);
}

} // namespace
} // namespace tariff
