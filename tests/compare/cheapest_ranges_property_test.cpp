// Random tariff sets against the cost model itself: the ranges and the
// break-even talk times must agree with monthlyCost, in dollars and in rubles
// at each tariff's own rate, everywhere except within its rounding of a
// crossing.
#include "core/compare/tariff_comparison.h"

#include "core/calc/cost_model.h"
#include "tests/support/random_tariffs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tariff {
namespace {

constexpr unsigned kSeed = 20261215;
constexpr int kSets = 300;

// Sets of random tariffs. Some sets repeat a tariff or its slope, so ties and
// parallel lines come up.
class TariffGenerator {
public:
    explicit TariffGenerator(unsigned seed) : m_random(seed) {}

    std::vector<NamedTariff> set() {
        const int size = m_random.whole(1, 12);
        std::vector<NamedTariff> tariffs;
        for (int i = 0; i < size; ++i) {
            NamedTariff tariff{"T" + std::to_string(i), {}};
            if (i > 0 && m_random.whole(0, 5) == 0) {
                tariff.params = tariffs[static_cast<std::size_t>(m_random.whole(0, i - 1))].params;
                if (m_random.whole(0, 1) == 0)
                    tariff.params.monthlyFee = m_random.decimal(0, 50, 1);
            } else {
                tariff.params = m_random.params();
            }
            tariffs.push_back(tariff);
        }
        return tariffs;
    }

    Extended minutes() { return m_random.minutes(); }

private:
    test::RandomTariffs m_random;
};

// How far apart two exact costs may be and still be equal but for the
// Real48 rounding of the cost model's steps.
Extended rounding(Extended a, Extended b) {
    return 1e-9L * (1 + std::fabs(a) + std::fabs(b));
}

Extended cost(const ComparedTariff& tariff, Extended minutes, Currency currency) {
    return tariff.exactCost(minutes, currency);
}

constexpr Currency kCurrencies[] = {Currency::usd, Currency::rub};

TEST(CheapestRangesProperty, RangesCoverAllTalkTimeWithoutGapsOrOverlaps) {
    TariffGenerator generate(kSeed);
    for (int set = 0; set < kSets; ++set) {
        const auto tariffs = generate.set();
        const TariffComparison comparison(tariffs);
        for (Currency currency : kCurrencies) {
            const auto& ranges = comparison.ranges(currency);
            ASSERT_FALSE(ranges.empty());
            EXPECT_EQ(ranges.front().from, 0);
            EXPECT_FALSE(ranges.back().to);
            for (std::size_t k = 0; k + 1 < ranges.size(); ++k) {
                ASSERT_TRUE(ranges[k].to) << "set " << set;
                EXPECT_LT(ranges[k].from, *ranges[k].to) << "set " << set;
                EXPECT_EQ(*ranges[k].to, ranges[k + 1].from) << "set " << set;
                EXPECT_NE(ranges[k].tariff, ranges[k + 1].tariff) << "set " << set;
            }
        }
    }
}

TEST(CheapestRangesProperty, TheNamedTariffIsCheapestByTheCostModel) {
    TariffGenerator generate(kSeed + 1);
    for (int set = 0; set < kSets; ++set) {
        const auto tariffs = generate.set();
        const TariffComparison comparison(tariffs);
        const auto& compared = comparison.tariffs();
        for (Currency currency : kCurrencies) {
            const auto& ranges = comparison.ranges(currency);
            auto check = [&](Extended minutes) {
                const ComparedTariff& named = compared[rangeAt(ranges, minutes).tariff];
                const Extended namedCost = cost(named, minutes, currency);
                for (const ComparedTariff& other : compared) {
                    const Extended otherCost = cost(other, minutes, currency);
                    EXPECT_LE(namedCost, otherCost + rounding(namedCost, otherCost))
                        << "set " << set << " at " << static_cast<double>(minutes) << ": "
                        << named.name() << " named, " << other.name() << " cheaper";
                }
            };
            for (int sample = 0; sample < 20; ++sample)
                check(generate.minutes());
            // The table's levels: where the table's cheapest is clearly
            // cheaper than another tariff, the range names that one.
            for (std::size_t level = 0; level < comparison.levels().size(); ++level) {
                const Extended minutes = comparison.levels()[level];
                check(minutes);
                const std::size_t tableCheapest = *comparison.cheapest(currency)[level];
                const std::size_t named = rangeAt(ranges, minutes).tariff;
                const Extended a = compared[tableCheapest].cost(level, currency);
                const Extended b = compared[named].cost(level, currency);
                if (b - a > rounding(a, b))
                    ADD_FAILURE() << "set " << set << " level " << minutes;
            }
        }
    }
}

TEST(CheapestRangesProperty, PairsChangeOrderAtTheirBreakEvenAndOnlyThere) {
    TariffGenerator generate(kSeed + 2);
    for (int set = 0; set < kSets; ++set) {
        const auto tariffs = generate.set();
        const TariffComparison comparison(tariffs);
        const auto& compared = comparison.tariffs();
        for (Currency currency : kCurrencies) {
            comparison.forEachBreakEven(currency, [&](const BreakEven& pair) {
                const ComparedTariff& a = compared[pair.first];
                const ComparedTariff& b = compared[pair.second];
                // The sign of cost(a) - cost(b), 0 within rounding.
                auto order = [&](Extended minutes) {
                    const Extended ca = cost(a, minutes, currency);
                    const Extended cb = cost(b, minutes, currency);
                    return std::fabs(ca - cb) <= rounding(ca, cb) ? 0 : ca < cb ? -1 : 1;
                };
                if (pair.minutes.empty()) {
                    // One is never cheaper before and dearer after: the
                    // order at 0 holds at any talk time.
                    const int atZero = order(0);
                    for (Extended m : {10.0L, 500.0L, 5000.0L, 1e6L}) {
                        if (atZero != 0 && order(m) != 0) {
                            EXPECT_EQ(order(m), atZero)
                                << "set " << set << " at " << static_cast<double>(m);
                        }
                    }
                    return;
                }
                ASSERT_EQ(pair.minutes.size(), 1u) << "set " << set;
                const Extended x = pair.minutes[0];
                EXPECT_EQ(order(x), 0) << "set " << set << " at " << static_cast<double>(x);
                const int before = x >= 1 ? order(x - 1) : 0;
                const int after = order(x + 1);
                if (before != 0 && after != 0) {
                    EXPECT_EQ(before, -after) << "set " << set << " at " << static_cast<double>(x);
                }
            });
        }
    }
}

} // namespace
} // namespace tariff
