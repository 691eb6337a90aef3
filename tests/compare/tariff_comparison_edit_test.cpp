// A comparison edited one tariff at a time (setTariff, as the window does
// for each keystroke) must be the comparison made anew of the edited list,
// to the last bit: costs, errors, the cheapest, the ranges, the break-evens.
#include "core/compare/tariff_comparison.h"

#include "core/compare/ranges_text.h"
#include "tests/support/random_tariffs.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace tariff {
namespace {

constexpr unsigned kSeed = 20261216;
constexpr int kSets = 60;
constexpr int kEditsPerSet = 25;

std::vector<BreakEven> breakEvens(const TariffComparison& comparison, Currency currency) {
    std::vector<BreakEven> pairs;
    comparison.forEachBreakEven(currency, [&](const BreakEven& pair) { pairs.push_back(pair); });
    return pairs;
}

// A failed tariff's line may be NaN: the same NaN counts as the same.
bool sameValue(Extended a, Extended b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

void expectSame(const TariffComparison& edited, const TariffComparison& fresh,
                const std::string& step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(edited.tariffs().size(), fresh.tariffs().size());
    for (Currency currency : {Currency::usd, Currency::rub}) {
        for (std::size_t t = 0; t < fresh.tariffs().size(); ++t) {
            const ComparedTariff& a = edited.tariffs()[t];
            const ComparedTariff& b = fresh.tariffs()[t];
            EXPECT_EQ(a.name(), b.name());
            EXPECT_EQ(a.error(), b.error());
            ASSERT_EQ(a.rowsDone(currency), b.rowsDone(currency));
            for (int level = 0; level < a.rowsDone(currency); ++level) {
                const auto at = static_cast<std::size_t>(level);
                // Equal values, not merely equal texts.
                EXPECT_EQ(a.cost(at, currency), b.cost(at, currency)) << t << " " << level;
            }
            EXPECT_TRUE(sameValue(a.pieces(currency).after.fee, b.pieces(currency).after.fee));
            EXPECT_TRUE(
                sameValue(a.pieces(currency).after.perMinute, b.pieces(currency).after.perMinute));
        }
        EXPECT_EQ(edited.cheapest(currency), fresh.cheapest(currency));
        const auto& rangesA = edited.ranges(currency);
        const auto& rangesB = fresh.ranges(currency);
        ASSERT_EQ(rangesA.size(), rangesB.size());
        for (std::size_t r = 0; r < rangesA.size(); ++r) {
            EXPECT_EQ(rangesA[r].tariff, rangesB[r].tariff);
            EXPECT_EQ(rangesA[r].from, rangesB[r].from);
            EXPECT_EQ(rangesA[r].to, rangesB[r].to);
        }
        // Each pair alone, at its place, is the one visited there.
        const auto all = breakEvens(fresh, currency);
        ASSERT_EQ(edited.breakEvenCount(), all.size());
        for (std::size_t p = 0; p < all.size(); ++p) {
            const BreakEven one = edited.breakEven(currency, p);
            EXPECT_EQ(one.first, all[p].first);
            EXPECT_EQ(one.second, all[p].second);
            EXPECT_EQ(one.minutes, all[p].minutes);
        }
        const auto pairsA = breakEvens(edited, currency);
        const auto pairsB = breakEvens(fresh, currency);
        ASSERT_EQ(pairsA.size(), pairsB.size());
        for (std::size_t p = 0; p < pairsA.size(); ++p) {
            EXPECT_EQ(pairsA[p].first, pairsB[p].first);
            EXPECT_EQ(pairsA[p].second, pairsB[p].second);
            EXPECT_EQ(pairsA[p].minutes, pairsB[p].minutes);
        }
        EXPECT_EQ(cheapestRangesText(edited, currency, ','),
                  cheapestRangesText(fresh, currency, ','));
    }
}

// Each edit one of the kinds a user makes: new values, a copy of another
// tariff's (ties and equal lines), a value that fails the calculation, a
// failed tariff mended, the same values again, a new name.
TEST(TariffComparisonEdit, EachEditGivesTheComparisonOfTheEditedList) {
    test::RandomTariffs random(kSeed);
    for (int set = 0; set < kSets; ++set) {
        std::vector<NamedTariff> tariffs;
        const int size = random.whole(1, 10);
        for (int i = 0; i < size; ++i)
            tariffs.push_back({"T" + std::to_string(i), random.params()});
        TariffComparison edited(tariffs);
        for (int edit = 0; edit < kEditsPerSet; ++edit) {
            const auto index = static_cast<std::size_t>(random.whole(0, size - 1));
            NamedTariff& tariff = tariffs[index];
            const int kind = random.whole(0, 5);
            std::string step = "set " + std::to_string(set) + ", edit " + std::to_string(edit) +
                               " of kind " + std::to_string(kind);
            switch (kind) {
            case 0:
                tariff.params = random.params();
                break;
            case 1:
                tariff.params = tariffs[static_cast<std::size_t>(random.whole(0, size - 1))].params;
                break;
            case 2:
                tariff.params.outgoing.billingUnitSeconds = 0; // division by zero
                break;
            case 3:
                tariff.params.exchangeRate = 1e4930L; // the rubles overflow
                break;
            case 4:
                tariff.params.outgoing.billingUnitSeconds = random.whole(1, 120);
                tariff.params.exchangeRate = random.decimal(20, 40, 1);
                break;
            default:
                tariff.name += "'";
                break;
            }
            edited.setTariff(index, tariff);
            expectSame(edited, TariffComparison(tariffs), step);
            if (HasFatalFailure())
                return;
        }
    }
}

// The table's cheapest of a level moves away from an edited tariff that
// became dearer, to the first of the others in input order.
TEST(TariffComparisonEdit, ACheapestTariffMadeDearerGivesWayToTheFirstOfTheRest) {
    TariffParameters cheap = test::RandomTariffs(1).params();
    cheap.monthlyFee = 0;
    TariffParameters other = cheap;
    other.monthlyFee = 5;
    std::vector<NamedTariff> tariffs = {{"A", other}, {"B", cheap}, {"C", other}};
    TariffComparison comparison(tariffs);
    ASSERT_EQ(comparison.cheapest(Currency::usd)[0], std::optional<std::size_t>(1));
    tariffs[1].params.monthlyFee = 9;
    comparison.setTariff(1, tariffs[1]);
    EXPECT_EQ(comparison.cheapest(Currency::usd)[0], std::optional<std::size_t>(0));
    expectSame(comparison, TariffComparison(tariffs), "dearer");
}

} // namespace
} // namespace tariff
