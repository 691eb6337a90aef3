#include "core/document/starter_tariff.h"

#include "core/compare/tariff_comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tariff {
namespace {

// A newcomer's first tariff is priced, not an error: 5 $ a month and half
// the talk outgoing at 5 cents a minute.
TEST(StarterTariffTest, IsPricedWithoutError) {
    const std::vector<NamedTariff> tariffs{NamedTariff("Тариф 1", starterTariff())};
    const TariffComparison comparison(tariffs);
    const ComparedTariff& tariff = comparison.tariffs().front();
    ASSERT_FALSE(tariff.error().has_value()) << *tariff.error();
    const struct {
        int minutes;
        const char* dollars;
        const char* rubles;
    } cases[] = {
        {10, "5,3", "472,5"}, // 5,25 $ rounded as the table rounds
        {100, "7,5", "675,0"},
        {1000, "30,0", "2700,0"},
    };
    for (const auto& c : cases) {
        const auto& levels = comparison.levels();
        const auto level = static_cast<std::size_t>(
            std::find(levels.begin(), levels.end(), c.minutes) - levels.begin());
        ASSERT_LT(level, levels.size()) << c.minutes;
        EXPECT_EQ(tariff.cellText(level, Currency::usd, ','), c.dollars) << c.minutes;
        EXPECT_EQ(tariff.cellText(level, Currency::rub, ','), c.rubles) << c.minutes;
    }
}

} // namespace
} // namespace tariff
