#include "core/compare/tariff_comparison.h"

#include "core/calc/error.h"
#include "core/compare/ranges_text.h"
#include "tests/support/examples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

using test::flat;

std::size_t levelIndex(int minutes) {
    return static_cast<std::size_t>(minutes / 10 - 1);
}

std::vector<BreakEven> breakEvens(const TariffComparison& comparison,
                                  Currency currency = Currency::usd) {
    std::vector<BreakEven> pairs;
    comparison.forEachBreakEven(currency, [&](const BreakEven& pair) { pairs.push_back(pair); });
    return pairs;
}

TEST(TariffComparison, EachTariffsCostsAreTheWindowsTable) {
    const std::vector<NamedTariff> tariffs = {{"Пример", test::workedExample()},
                                              {"B", flat(21, 0.05L)}};
    const TariffComparison comparison(tariffs);
    ASSERT_EQ(comparison.tariffs().size(), 2u);
    const ComparedTariff& example = comparison.tariffs()[0];
    EXPECT_EQ(example.name(), "Пример");
    EXPECT_EQ(example.cellText(levelIndex(100), Currency::usd, ','), "19,0");
    EXPECT_EQ(example.cellText(levelIndex(100), Currency::rub, ','), "535,8");
    EXPECT_EQ(example.cellText(levelIndex(10), Currency::rub, '.'), "307.4");
    EXPECT_EQ(example.rowsDone(Currency::usd), 100);
    EXPECT_EQ(example.rowsDone(Currency::rub), 100);
    EXPECT_FALSE(example.error());
    EXPECT_EQ(comparison.levels().front(), 10);
    EXPECT_EQ(comparison.levels().back(), 1000);
}

// The texts are made when shown, by the table's rule: every cell, of a
// tariff that fails part-way too, is the window's table's.
TEST(TariffComparison, CellTextsAreTheTablesForEveryRowDoneAndEmptyAfter) {
    TariffParameters zeroUnit = flat(1, 0.01L);
    zeroUnit.incoming.billingUnitSeconds = 0;
    const std::vector<NamedTariff> tariffs = {
        {"worked example", test::workedExample()},
        {"negative", flat(-5, 0.001L, 28.2L)},
        {"zero unit", zeroUnit},
        {"dollars overflow at 180 minutes", flat(0, -1e36L)},
        // 10 dollars fit, 20 do not once times the rate: the second row has
        // its dollars and no rubles, as the window's table does.
        {"rubles overflow at 20 minutes", flat(0, 1, 1e4931L)},
    };
    const TariffComparison comparison(tariffs);
    for (std::size_t t = 0; t < tariffs.size(); ++t) {
        ResultTable table = test::headedTable();
        try {
            table.calculate(tariffs[t].params, ',');
        } catch (const Error&) {
        }
        const ComparedTariff& compared = comparison.tariffs()[t];
        for (int row = 1; row <= ResultTable::kLevels; ++row) {
            const auto level = static_cast<std::size_t>(row - 1);
            EXPECT_EQ(compared.cellText(level, Currency::usd, ','), table.cell(1, row))
                << tariffs[t].name << " row " << row;
            EXPECT_EQ(compared.cellText(level, Currency::rub, ','), table.cell(2, row))
                << tariffs[t].name << " row " << row;
        }
    }
    const ComparedTariff& rubles = comparison.tariffs()[4];
    EXPECT_EQ(rubles.error(), "Floating point overflow");
    EXPECT_EQ(rubles.rowsDone(Currency::usd), 2);
    EXPECT_EQ(rubles.rowsDone(Currency::rub), 1);
    EXPECT_EQ(rubles.cellText(1, Currency::usd, ','), "20,0");
    EXPECT_EQ(rubles.cellText(1, Currency::rub, ','), "");
}

TEST(TariffComparison, CheapestRangesAndBreakEvenOfTwoLines) {
    // 10 + 0.09 m against 21 + 0.05 m: equal at 275 minutes.
    const std::vector<NamedTariff> tariffs = {{"A", flat(10, 0.09L)}, {"B", flat(21, 0.05L)}};
    const TariffComparison comparison(tariffs);
    EXPECT_EQ(comparison.cheapest(Currency::usd)[levelIndex(270)], 0u);
    EXPECT_EQ(comparison.cheapest(Currency::usd)[levelIndex(280)], 1u);
    EXPECT_EQ(comparison.cheapest(Currency::usd)[levelIndex(1000)], 1u);

    const auto& ranges = comparison.ranges(Currency::usd);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].from, 0);
    EXPECT_EQ(ranges[0].tariff, 0u);
    ASSERT_TRUE(ranges[0].to);
    EXPECT_NEAR(static_cast<double>(*ranges[0].to), 275.0, 1e-9);
    EXPECT_EQ(ranges[1].from, *ranges[0].to);
    EXPECT_FALSE(ranges[1].to);
    EXPECT_EQ(ranges[1].tariff, 1u);

    const auto pairs = breakEvens(comparison);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, 0u);
    EXPECT_EQ(pairs[0].second, 1u);
    ASSERT_EQ(pairs[0].minutes.size(), 1u);
    EXPECT_NEAR(static_cast<double>(pairs[0].minutes[0]), 275.0, 1e-9);
}

// Each tariff's rubles are its dollars at its own rate, so the order in
// rubles is not the order in dollars. All talk outgoing at one unit a minute:
//
//            dollars          rate   rubles
//   A        10 + 0.10 m      28.5   285   + 2.85 m
//   B        20 + 0.15 m      10     200   + 1.50 m
//   C        31 + 0.02 m      28.5   883.5 + 0.57 m
//
// Dollars: A and B meet at m = -10 / 0.05 = -200, so A is below B at any
// talk time; A = C at 21 / 0.08 = 262.5; B = C at 11 / 0.13 = 84.615.
// Cheapest: A up to 262.5 minutes, then C.
// Rubles: B and A meet at m = -85 / 1.35 = -63.0, so B is below A at any
// talk time; A = C at 598.5 / 2.28 = 262.5 (one rate, the dollars' answer);
// B = C at 683.5 / 0.93 = 734.946. Cheapest: B up to 734.9 minutes, then C.
// At 730 minutes: B 200 + 1095 = 1295.0 against C 883.5 + 416.1 = 1299.6;
// at 740: B 1310.0 against C 1305.3.
const std::vector<NamedTariff> kThreeRates = {
    {"A", flat(10, 0.1L, 28.5L)}, {"B", flat(20, 0.15L, 10)}, {"C", flat(31, 0.02L, 28.5L)}};

TEST(TariffComparisonInRubles, TheCheapestIsByEachTariffsOwnRate) {
    const TariffComparison comparison(kThreeRates);
    struct Level {
        int minutes;
        const char* usd;
        const char* rub;
    };
    for (const Level& level :
         {Level{10, "A", "B"}, Level{100, "A", "B"}, Level{260, "A", "B"}, Level{270, "C", "B"},
          Level{730, "C", "B"}, Level{740, "C", "C"}, Level{1000, "C", "C"}}) {
        const std::size_t index = levelIndex(level.minutes);
        EXPECT_EQ(comparison.tariffs()[*comparison.cheapest(Currency::usd)[index]].name(),
                  level.usd)
            << level.minutes << " minutes";
        EXPECT_EQ(comparison.tariffs()[*comparison.cheapest(Currency::rub)[index]].name(),
                  level.rub)
            << level.minutes << " minutes";
    }
    const ComparedTariff& b = comparison.tariffs()[1];
    EXPECT_EQ(b.cellText(levelIndex(730), Currency::rub, ','), "1295,0");
    EXPECT_EQ(comparison.tariffs()[2].cellText(levelIndex(730), Currency::rub, ','), "1299,6");
    EXPECT_EQ(b.cost(levelIndex(100), Currency::rub), b.cost(levelIndex(100), Currency::usd) * 10);
}

TEST(TariffComparisonInRubles, RangesAndBreakEvensAreOfTheRubleLines) {
    const TariffComparison comparison(kThreeRates);
    EXPECT_EQ(cheapestRangesText(comparison, Currency::usd, ','),
              "0–262,5 мин: A; от 262,5 мин: C");
    EXPECT_EQ(cheapestRangesText(comparison, Currency::rub, ','),
              "0–734,9 мин: B; от 734,9 мин: C");
    const auto& rubles = comparison.ranges(Currency::rub);
    ASSERT_EQ(rubles.size(), 2u);
    EXPECT_NEAR(static_cast<double>(*rubles[0].to), 683.5 / 0.93, 1e-9);

    struct Pair {
        std::size_t first;
        std::size_t second;
        double usd; // < 0: they never meet
        double rub;
    };
    const Pair expected[] = {{0, 1, -1, -1}, {0, 2, 262.5, 262.5}, {1, 2, 11 / 0.13, 683.5 / 0.93}};
    const auto usd = breakEvens(comparison, Currency::usd);
    const auto rub = breakEvens(comparison, Currency::rub);
    ASSERT_EQ(usd.size(), 3u);
    ASSERT_EQ(rub.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        for (const auto& [found, minutes] :
             {std::pair{usd[k], expected[k].usd}, std::pair{rub[k], expected[k].rub}}) {
            EXPECT_EQ(found.first, expected[k].first);
            EXPECT_EQ(found.second, expected[k].second);
            EXPECT_EQ(!found.minutes.empty(), minutes >= 0) << "pair " << k;
            if (!found.minutes.empty() && minutes >= 0) {
                EXPECT_NEAR(static_cast<double>(found.minutes[0]), minutes, 1e-9) << "pair " << k;
            }
        }
    }
}

TEST(TariffComparison, EqualTariffsGoToTheFirstAndNeverBreakEven) {
    const std::vector<NamedTariff> tariffs = {{"first", flat(10, 0.09L)},
                                              {"second", flat(10, 0.09L)}};
    const TariffComparison comparison(tariffs);
    for (Currency currency : {Currency::usd, Currency::rub}) {
        for (const auto& cheapest : comparison.cheapest(currency))
            EXPECT_EQ(cheapest, 0u);
        ASSERT_EQ(comparison.ranges(currency).size(), 1u);
        EXPECT_EQ(comparison.ranges(currency)[0].tariff, 0u);
        EXPECT_TRUE(breakEvens(comparison, currency)[0].minutes.empty());
    }
}

TEST(TariffComparison, EnvelopeSkipsATariffNeverCheapestAndOnesCheapestOnlyBeforeZero) {
    const std::vector<NamedTariff> tariffs = {
        {"steep", flat(5, 0.2L)},     // cheapest up to 50 minutes
        {"never", flat(20, 0.15L)},   // above the others everywhere
        {"flat", flat(15, 0.0L)},     // cheapest from 50 minutes on
        {"dearer", flat(16, 0.0L)},   // parallel to "flat", never cheapest
        {"negative", flat(30, 0.3L)}, // meets "steep" only at -250 minutes
    };
    const TariffComparison comparison(tariffs);
    const auto& ranges = comparison.ranges(Currency::usd);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].tariff, 0u);
    EXPECT_NEAR(static_cast<double>(*ranges[0].to), 50.0, 1e-9);
    EXPECT_EQ(ranges[1].tariff, 2u);

    // (steep, negative) meet at -250 only; (flat, dearer) are parallel.
    const auto pairs = breakEvens(comparison);
    for (const BreakEven& pair : pairs) {
        if ((pair.first == 0 && pair.second == 4) || (pair.first == 2 && pair.second == 3)) {
            EXPECT_TRUE(pair.minutes.empty()) << pair.first << "," << pair.second;
        }
    }
    EXPECT_EQ(pairs.size(), 10u);
}

TEST(TariffComparison, EqualFeesBreakEvenAtZeroAndTheFlatterOneTakesOver) {
    const std::vector<NamedTariff> tariffs = {{"steep", flat(10, 0.2L)}, {"flat", flat(10, 0.1L)}};
    const TariffComparison comparison(tariffs);
    ASSERT_EQ(comparison.ranges(Currency::usd).size(), 1u);
    EXPECT_EQ(comparison.ranges(Currency::usd)[0].tariff, 1u);
    const auto pairs = breakEvens(comparison);
    ASSERT_EQ(pairs[0].minutes.size(), 1u);
    EXPECT_EQ(pairs[0].minutes[0], 0);
}

TEST(TariffComparison, AFailedTariffKeepsItsRowsAndTakesNoPart) {
    TariffParameters zeroUnit = flat(1, 0.01L);
    zeroUnit.incoming.billingUnitSeconds = 0;
    // A negative price so large that 180 minutes cost more than Real48 holds (2^127):
    // cheapest of all in the rows it reaches, were it to take part.
    const TariffParameters overflowing = flat(0, -1e36L);
    const std::vector<NamedTariff> tariffs = {
        {"zero unit", zeroUnit}, {"overflow", overflowing}, {"fine", flat(10, 0.1L)}};
    const TariffComparison comparison(tariffs);

    const ComparedTariff& zero = comparison.tariffs()[0];
    EXPECT_EQ(zero.error(), "Floating point division by zero");
    EXPECT_EQ(zero.rowsDone(Currency::usd), 0);
    EXPECT_EQ(zero.cellText(0, Currency::usd, ','), "");

    const ComparedTariff& overflow = comparison.tariffs()[1];
    EXPECT_EQ(overflow.error(), "Floating point overflow");
    EXPECT_EQ(overflow.rowsDone(Currency::usd), 17);
    EXPECT_EQ(overflow.rowsDone(Currency::rub), 17);
    EXPECT_FALSE(overflow.cellText(16, Currency::usd, ',').empty());
    EXPECT_EQ(overflow.cellText(17, Currency::usd, ','), "");

    for (Currency currency : {Currency::usd, Currency::rub}) {
        for (const auto& cheapest : comparison.cheapest(currency))
            EXPECT_EQ(cheapest, 2u);
        ASSERT_EQ(comparison.ranges(currency).size(), 1u);
        EXPECT_EQ(comparison.ranges(currency)[0].tariff, 2u);
        EXPECT_TRUE(breakEvens(comparison, currency).empty());
    }
}

TEST(TariffComparison, NoTariffGivesNoCheapestAndNoRanges) {
    const TariffComparison comparison{std::span<const NamedTariff>()};
    EXPECT_TRUE(comparison.tariffs().empty());
    for (Currency currency : {Currency::usd, Currency::rub}) {
        for (const auto& cheapest : comparison.cheapest(currency))
            EXPECT_FALSE(cheapest);
        EXPECT_TRUE(comparison.ranges(currency).empty());
        EXPECT_TRUE(breakEvens(comparison, currency).empty());
    }
}

// The worked example costs 10 + 0,09 m dollars (examples.h); the exact cost
// is that within the six-byte rounding of each step, at a table's level as
// anywhere between.
TEST(TariffComparison, ExactCostIsTheCostModelsAtAnyMinutes) {
    const std::vector<NamedTariff> tariffs = {{"Пример", test::workedExample()}};
    const TariffComparison comparison(tariffs);
    const ComparedTariff& example = comparison.tariffs()[0];
    struct Case {
        Extended minutes;
        double dollars;
    };
    for (const Case& c : {Case{100, 19.0},         // a level
                          Case{37.5L, 13.375},     // 10 + 3,375
                          Case{12345, 1121.05}}) { // 10 + 1111,05, no level
        SCOPED_TRACE(static_cast<double>(c.minutes));
        EXPECT_NEAR(static_cast<double>(example.exactCost(c.minutes, Currency::usd)), c.dollars,
                    1e-8);
    }
    EXPECT_NEAR(static_cast<double>(example.pieces(Currency::usd).after.at(100)), 19.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(example.pieces(Currency::rub).after.at(100)), 19.0 * 28.2,
                1e-9);
}

} // namespace
} // namespace tariff
