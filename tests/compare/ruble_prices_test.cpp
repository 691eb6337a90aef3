#include "core/compare/tariff_comparison.h"
#include "core/tariff/tariff_terms.h"
#include "tests/support/named_terms.h"

#include <gtest/gtest.h>

#include <vector>

namespace tariff {
namespace {

// Every call outgoing, by the minute, day prices only.
NamedTariff perMinute(const char* name, Extended rate, Extended fee, Extended price, int currency) {
    return test::tariffOf(name, {{"Curs", rate},
                                 {"Ab", fee},
                                 {"InPoint", 60},
                                 {"OutPoint", 60},
                                 {"OutDay", price},
                                 {"Currency", currency}});
}

// "Рубли": 300 rubles + 2 rubles a minute at 100 rubles to the dollar, so
// 3 + 0,02 m dollars. "Доллары": 4 + 0,01 m dollars at 90, so 360 + 0,9 m
// rubles. In dollars they meet at 100 minutes, in rubles at 60 / 1,1.
TEST(RublePrices, RublesAreExactAndDollarsAreRublesByTheRate) {
    const std::vector<NamedTariff> tariffs = {perMinute("Рубли", 100, 300, 2, kRub),
                                              perMinute("Доллары", 90, 4, 0.01L, kUsd)};
    const TariffComparison comparison(tariffs);
    const ComparedTariff& rubles = comparison.tariffs()[0];
    const ComparedTariff& dollars = comparison.tariffs()[1];
    ASSERT_TRUE(rubles.takesPart());
    EXPECT_EQ(rubles.ownCurrency(), Currency::rub);
    EXPECT_EQ(dollars.ownCurrency(), Currency::usd);

    const struct {
        std::size_t level; // 10, 20, ... minutes
        const char* rub;
        const char* usd;
    } cells[] = {
        {0, "320,0", "3,2"},   // 300 + 10 × 2
        {9, "500,0", "5,0"},   // 300 + 100 × 2
        {19, "700,0", "7,0"},  // 300 + 200 × 2
        {99, "2300,0", "23,0"} // 300 + 1000 × 2
    };
    for (const auto& c : cells) {
        EXPECT_EQ(rubles.cellText(c.level, Currency::rub, ','), c.rub) << c.level;
        EXPECT_EQ(rubles.cellText(c.level, Currency::usd, ','), c.usd) << c.level;
    }
    EXPECT_EQ(rubles.cost(9, Currency::rub), 500);
    EXPECT_EQ(rubles.cost(9, Currency::usd), 5);
    EXPECT_EQ(rubles.exactCost(150, Currency::rub), 600);
    EXPECT_EQ(rubles.exactCost(150, Currency::usd), 6);
    EXPECT_EQ(dollars.cellText(19, Currency::usd, ','), "6,0");
    EXPECT_EQ(dollars.cellText(19, Currency::rub, ','), "540,0");

    EXPECT_EQ(rubles.pieces(Currency::rub).after.fee, 300);
    EXPECT_EQ(rubles.pieces(Currency::rub).after.perMinute, 2);
    EXPECT_EQ(rubles.pieces(Currency::usd).after.fee, 3);
    EXPECT_EQ(rubles.pieces(Currency::usd).after.perMinute, 0.02L);

    // At 10 minutes the ruble tariff is cheaper in both; at 200 the dollar one.
    EXPECT_EQ(comparison.cheapest(Currency::usd)[0], 0u);
    EXPECT_EQ(comparison.cheapest(Currency::rub)[0], 0u);
    EXPECT_EQ(comparison.cheapest(Currency::usd)[19], 1u);
    EXPECT_EQ(comparison.cheapest(Currency::rub)[19], 1u);
    const BreakEven usd = comparison.breakEven(Currency::usd, 0);
    const BreakEven rub = comparison.breakEven(Currency::rub, 0);
    ASSERT_EQ(usd.minutes.size(), 1u);
    ASSERT_EQ(rub.minutes.size(), 1u);
    EXPECT_NEAR(static_cast<double>(usd.minutes[0]), 100.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(rub.minutes[0]), 60.0 / 1.1, 1e-9);
}

// Dollars of rubles need a rate: without one the tariff fails, named by the
// division's error, and takes no part; its rubles up to the failure stand.
TEST(RublePrices, RublesWithoutARateHaveNoDollars) {
    const std::vector<NamedTariff> tariffs = {perMinute("Рубли", 0, 300, 2, kRub)};
    const TariffComparison comparison(tariffs);
    const ComparedTariff& rubles = comparison.tariffs()[0];
    EXPECT_FALSE(rubles.takesPart());
    EXPECT_TRUE(rubles.error().has_value());
    EXPECT_EQ(rubles.rowsDone(Currency::rub), 1);
    EXPECT_EQ(rubles.rowsDone(Currency::usd), 0);
    EXPECT_EQ(rubles.cellText(0, Currency::rub, ','), "320,0");
    EXPECT_EQ(rubles.cellText(0, Currency::usd, ','), "");
}

} // namespace
} // namespace tariff
