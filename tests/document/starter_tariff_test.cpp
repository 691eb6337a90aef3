#include "core/document/starter_tariff.h"

#include "core/compare/tariff_comparison.h"
#include "core/results/cost_text.h"
#include "core/tariff/tariff_terms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace tariff {
namespace {

// A newcomer's first tariff is a package tariff in rubles, as operators sell
// them: 450 ₽ a month with 500 minutes, 100 SMS and 20 GB, 2 ₽ a minute and
// an SMS past them, 100 ₽ each started gigabyte.
TEST(StarterTariffTest, IsAPackageInRubles) {
    const NamedTariff tariff = starterTariff();
    EXPECT_TRUE(tariff.name.empty());
    const struct {
        std::string_view term;
        Extended value;
    } cases[] = {
        {"Currency", kRub},     {"Ab", 450},
        {"Curs", 90},           {"OutPackageMinutes", 500},
        {"PackageSms", 100},    {"PackageMegabytes", 20480},
        {"OutDay", 2},          {"OutNight", 2},
        {"SmsPrice", 2},        {"DataStepMegabytes", 1024},
        {"DataStepPrice", 100}, {"DailyFee", 0},
        {"InDay", 0},           {"OutPoint", 60},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tariffTerm(c.term).valueIn(tariff), c.value) << c.term;
}

// It is priced, not an error. The costs are the ruble ones, the dollars
// rubles / 90. Half the talk is outgoing, so the 500 minutes of the package
// last to 1000 minutes a month: 450 ₽ (5,0 $) all along the table; past
// them each outgoing minute costs 2 ₽: 1200 minutes are 600 outgoing, 100
// past the package, 450 + 200 = 650 ₽, 7,2 $.
TEST(StarterTariffTest, IsPricedWithoutError) {
    const std::vector<NamedTariff> tariffs{starterTariff()};
    const TariffComparison comparison(tariffs);
    const ComparedTariff& tariff = comparison.tariffs().front();
    ASSERT_FALSE(tariff.error().has_value()) << *tariff.error();
    const struct {
        int minutes;
        const char* dollars;
        const char* rubles;
    } cases[] = {
        {10, "5,0", "450,0"},
        {100, "5,0", "450,0"},
        {1000, "5,0", "450,0"},
    };
    for (const auto& c : cases) {
        const auto& levels = comparison.levels();
        const auto level = static_cast<std::size_t>(
            std::find(levels.begin(), levels.end(), c.minutes) - levels.begin());
        ASSERT_LT(level, levels.size()) << c.minutes;
        EXPECT_EQ(tariff.cellText(level, Currency::usd, ','), c.dollars) << c.minutes;
        EXPECT_EQ(tariff.cellText(level, Currency::rub, ','), c.rubles) << c.minutes;
    }
    EXPECT_EQ(tariff.exactCost(1200, Currency::rub), 650);
    EXPECT_EQ(costText(tariff.exactCost(1200, Currency::usd), ','), "7,2");
}

} // namespace
} // namespace tariff
