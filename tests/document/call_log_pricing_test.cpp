#include "core/document/call_log_pricing.h"

#include "core/document/moved_item.h"
#include "core/usage/call_zone.h"
#include "tests/document/one_day_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tariff {
namespace {

using test::oneDayLog;
using test::perMinute;

// The day's one outgoing unit a month.
constexpr double kMonth = 30.436875;

// Each tariff's replay at its dollars a minute, in order.
void expectReplays(const UsageReport& usage, const std::vector<double>& dollarsAMinute) {
    ASSERT_EQ(usage.tariffs.size(), dollarsAMinute.size());
    for (std::size_t i = 0; i < dollarsAMinute.size(); ++i)
        EXPECT_NEAR(static_cast<double>(usage.tariffs[i].replayDollars.value()),
                    dollarsAMinute[i] * kMonth, 1e-9)
            << "tariff " << i;
}

const CallZone& utc() {
    return namedCallZone("UTC");
}

TEST(CallLogPricing, ATariffIsPricedAgainOnlyAfterItChanged) {
    std::vector<NamedTariff> tariffs = {perMinute("A", 1), perMinute("B", 2)};
    CallLogPricing pricing(oneDayLog(), utc(), tariffs.size());
    const UsageReport& usage = pricing.usage(tariffs);
    EXPECT_EQ(usage.zone, "UTC");
    EXPECT_EQ(usage.period.days(), 1);
    expectReplays(usage, {1, 2});
    EXPECT_EQ(usage.tariffs[1].name, "B");

    tariffs[0].params.outgoing.dayPrice = 3;
    expectReplays(pricing.usage(tariffs), {1, 2}); // not told
    pricing.changed(0);
    expectReplays(pricing.usage(tariffs), {3, 2});
}

// Each change to the list of A, B and C (1, 2 and 3 dollars a minute), as
// the document makes it: the kept prices follow their tariffs, and a new
// tariff is priced.
TEST(CallLogPricing, ThePricesFollowTheListsChanges) {
    const struct {
        const char* name;
        std::function<void(std::vector<NamedTariff>&, CallLogPricing&)> change;
        std::vector<double> dollarsAMinute;
    } cases[] = {
        {"inserted",
         [](auto& tariffs, auto& pricing) {
             tariffs.insert(tariffs.begin() + 1, perMinute("D", 4));
             pricing.inserted(1);
         },
         {1, 4, 2, 3}},
        {"removed",
         [](auto& tariffs, auto& pricing) {
             tariffs.erase(tariffs.begin());
             pricing.removed(0);
         },
         {2, 3}},
        {"moved down",
         [](auto& tariffs, auto& pricing) {
             moveItem(tariffs, 0, 2);
             pricing.moved(0, 2);
         },
         {2, 3, 1}},
        {"moved up",
         [](auto& tariffs, auto& pricing) {
             moveItem(tariffs, 2, 0);
             pricing.moved(2, 0);
         },
         {3, 1, 2}},
        {"added at the end",
         [](auto& tariffs, auto& pricing) {
             tariffs.push_back(perMinute("D", 4));
             tariffs.push_back(perMinute("E", 5));
             pricing.resized(tariffs.size());
         },
         {1, 2, 3, 4, 5}},
        {"all removed",
         [](auto& tariffs, auto& pricing) {
             tariffs.clear();
             pricing.resized(0);
         },
         {}},
        {"replaced",
         [](auto& tariffs, auto& pricing) {
             tariffs = {perMinute("F", 6), perMinute("G", 7)};
             pricing.replaced(tariffs.size());
         },
         {6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NamedTariff> tariffs = {perMinute("A", 1), perMinute("B", 2),
                                            perMinute("C", 3)};
        CallLogPricing pricing(oneDayLog(), utc(), tariffs.size());
        expectReplays(pricing.usage(tariffs), {1, 2, 3});
        c.change(tariffs, pricing);
        expectReplays(pricing.usage(tariffs), c.dollarsAMinute);
    }
}

// The calculator's tariff beside the comparison's: priced once, until it
// is said to have changed.
TEST(CallLogPricing, AnotherTariffIsKeptUntilItChanged) {
    CallLogPricing pricing(oneDayLog(), utc(), 0);
    EXPECT_NEAR(static_cast<double>(pricing.other(perMinute("A", 1)).replayDollars.value()), kMonth,
                1e-9);
    EXPECT_NEAR(static_cast<double>(pricing.other(perMinute("B", 2)).replayDollars.value()), kMonth,
                1e-9);
    pricing.otherChanged();
    EXPECT_NEAR(static_cast<double>(pricing.other(perMinute("B", 2)).replayDollars.value()),
                2 * kMonth, 1e-9);
    EXPECT_TRUE(pricing.usage({}).tariffs.empty());
}

// A log without calls has a period of no days: nothing to price the
// comparison's tariffs on, whatever the list does.
TEST(CallLogPricing, APeriodOfNoDaysPricesNoTariff) {
    const std::vector<NamedTariff> tariffs = {perMinute("A", 1), perMinute("B", 2)};
    CallLogPricing pricing(CallLog{}, utc(), tariffs.size());
    pricing.inserted(0);
    pricing.changed(1);
    pricing.moved(0, 1);
    pricing.removed(0);
    pricing.resized(5);
    pricing.replaced(2);
    const UsageReport& usage = pricing.usage(tariffs);
    EXPECT_EQ(usage.period.days(), 0);
    EXPECT_TRUE(usage.tariffs.empty());
}

} // namespace
} // namespace tariff
