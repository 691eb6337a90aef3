#include "core/calc/cost_model.h"

#include "core/calc/error.h"
#include "core/calc/number_text.h"
#include "tests/calc/named_case.h"
#include "tests/support/random_tariffs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tariff {
namespace {

Real48 minutes(Extended m) {
    return Real48::store(m);
}

// The worked example of the tariff documentation.
TariffParameters example() {
    TariffParameters p;
    p.monthlyFee = 10;
    p.incomingShare = 50;
    p.outgoing = {60, 0.1L, 0.05L, 20, 0};
    p.incoming = {30, 0.05L, 0.05L, 0, 10};
    return p;
}

std::string oneDecimal(Real48 r) {
    return patternText(r.value(), NumberPattern::required(1), '.');
}
std::string fourDecimals(Real48 r) {
    return patternText(r.value(), NumberPattern::required(4), '.');
}

TEST(CostModel, WorkedExample) {
    const TariffParameters p = example();
    EXPECT_EQ(fourDecimals(outgoingCost(minutes(50), p)), "4.5000"); // 0.09 a unit, 50 units
    EXPECT_EQ(fourDecimals(incomingCost(minutes(50), p)), "4.5000"); // 45 minutes, 2 units each
    EXPECT_EQ(oneDecimal(monthlyCost(minutes(100), p)), "19.0");
}

TEST(CostModel, ResultIsAStoredReal48) {
    const Real48 total = monthlyCost(minutes(100), example());
    EXPECT_EQ(Real48::store(total.value()), total);
    EXPECT_NEAR(static_cast<double>(total.value()), 19.0, 1e-9);
}

struct FaultCase {
    const char* name;
    TariffParameters params;
    Extended minutes;
    const char* message;
};

TariffParameters with(void (*change)(TariffParameters&)) {
    TariffParameters p = example();
    change(p);
    return p;
}

class CostModelFault : public testing::TestWithParam<FaultCase> {};

TEST_P(CostModelFault, MonthlyCostThrows) {
    const FaultCase& c = GetParam();
    try {
        monthlyCost(minutes(c.minutes), c.params);
        FAIL() << "no error";
    } catch (const MathError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CostModelFault,
    testing::Values(FaultCase{"AllZero", TariffParameters{}, 10, messages::kZeroDivide},
                    // The division happens even when the direction has no minutes.
                    FaultCase{"OutPointZeroWithoutOutgoingMinutes", with([](TariffParameters& p) {
                                  p.incomingShare = 100;
                                  p.outgoing.billingUnitSeconds = 0;
                              }),
                              10, messages::kZeroDivide},
                    FaultCase{"InPointZeroWithoutIncomingMinutes", with([](TariffParameters& p) {
                                  p.incomingShare = 0;
                                  p.incoming.billingUnitSeconds = 0;
                              }),
                              10, messages::kZeroDivide},
                    FaultCase{"InPointZeroWithNoMinutesAtAll",
                              with([](TariffParameters& p) { p.incoming.billingUnitSeconds = 0; }),
                              0, messages::kZeroDivide},
                    // Outgoing is priced first, so its overflow wins over the incoming
                    // zero divide.
                    FaultCase{"OutgoingFailsFirst", with([](TariffParameters& p) {
                                  p.outgoing.dayPrice = 1e37L;
                                  p.incoming.billingUnitSeconds = 0;
                              }),
                              1000, messages::kOverflow},
                    // With fewer minutes the outgoing part holds, and the incoming
                    // zero divide is the one reported.
                    FaultCase{"IncomingFailsWhenOutgoingHolds", with([](TariffParameters& p) {
                                  p.outgoing.dayPrice = 1e37L;
                                  p.incoming.billingUnitSeconds = 0;
                              }),
                              10, messages::kZeroDivide},
                    FaultCase{"StoredPriceOverflows",
                              with([](TariffParameters& p) { p.incoming.dayPrice = 1e39L; }), 10,
                              messages::kOverflow},
                    FaultCase{"ExtendedOverflow",
                              with([](TariffParameters& p) { p.incoming.graceShare = -1e4932L; }),
                              1000, messages::kOverflow}),
    CaseName());

struct DirectionCase {
    const char* name;
    DirectionTariff tariff;
    Extended minutes;
    Extended expected;
};

class DirectionCost : public testing::TestWithParam<DirectionCase> {};

// Both directions run the same steps on their own parameters.
TEST_P(DirectionCost, BothDirectionsAgree) {
    const DirectionCase& c = GetParam();
    TariffParameters outgoing;
    outgoing.outgoing = c.tariff;
    TariffParameters incoming;
    incoming.incoming = c.tariff;
    EXPECT_EQ(outgoingCost(minutes(c.minutes), outgoing).value(), c.expected);
    EXPECT_EQ(incomingCost(minutes(c.minutes), incoming).value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DirectionCost,
    testing::Values(
        DirectionCase{"AllFree", {60, 0.1L, 0.2L, 30, 100}, 500, 0},
        // One minute of one-minute units costs the stored unit price.
        DirectionCase{"DayOnly", {60, 0.1L, 0.7L, 0, 0}, 1, Real48::store(0.1L).value()},
        DirectionCase{"NightOnly", {60, 0.1L, 0.7L, 100, 0}, 1, Real48::store(0.7L).value()},
        DirectionCase{"OneUnitPerMinute", {60, 0.5L, 0.5L, 0, 0}, 7, 3.5L},
        DirectionCase{"TwoUnitsPerMinute", {30, 0.5L, 0.5L, 0, 0}, 7, 7},
        // Units are not rounded up to whole ones.
        DirectionCase{"FractionalUnits", {120, 1, 1, 0, 0}, 3, 1.5L},
        DirectionCase{"HalfNight", {60, 1, 3, 50, 0}, 10, 20},
        DirectionCase{"NoMinutes", {60, 0.1L, 0.2L, 30, 10}, 0, 0},
        // Below the Real48 range the stored price is 0, without an error.
        DirectionCase{"TinyPriceIsZero", {60, 1e-40L, 1e-40L, 0, 0}, 1000, 0},
        DirectionCase{"NegativePrice", {60, -2, -2, 0, 0}, 3, -6},
        DirectionCase{"ShareAboveHundred", {60, 1, 1, 0, 150}, 10, -5}),
    CaseName());

TEST(CostModel, ZeroIncomingShareCostsOnlyOutgoingAndFee) {
    TariffParameters p = example();
    p.incomingShare = 0;
    const Extended outgoing = outgoingCost(minutes(100), p).value();
    EXPECT_EQ(monthlyCost(minutes(100), p).value(), Real48::store(outgoing + 10).value());
}

TEST(CostLine, WorkedExample) {
    TariffParameters p = example();
    p.exchangeRate = 30;
    const CostLine line = costLine(p);
    EXPECT_EQ(line.fee, 10);
    EXPECT_NEAR(static_cast<double>(line.perMinute), 0.09, 1e-15); // half out at 0.09, half in
    EXPECT_NEAR(static_cast<double>(line.at(100)), 19.0, 1e-12);
    const CostLine rubles = rubleLine(line, p.exchangeRate);
    EXPECT_EQ(rubles.fee, 300);
    EXPECT_NEAR(static_cast<double>(rubles.at(100)), 570.0, 1e-10);
}

TEST(CostLine, RubleCostIsTheCheckedProduct) {
    EXPECT_EQ(rubleCost(Real48::store(19), 28.5L), 541.5L);
    EXPECT_THROW(rubleCost(Real48::store(1e38L), 1e4920L), MathError);
}

// The line and the cost model are one formula: at any talk time the line is
// monthlyCost but for the Real48 rounding of its steps, in dollars and in
// rubles.
TEST(CostLine, LiesOnTheCostModel) {
    test::RandomTariffs random(20261216);
    for (int tariff = 0; tariff < 500; ++tariff) {
        const TariffParameters p = random.params();
        const CostLine dollars = costLine(p);
        const CostLine rubles = rubleLine(dollars, p.exchangeRate);
        for (int sample = 0; sample < 10; ++sample) {
            const Extended m = sample == 0 ? 0 : random.minutes();
            const Real48 model = monthlyCost(minutes(m), p);
            for (const auto& [line, cost] : {std::pair{dollars, model.value()},
                                             std::pair{rubles, rubleCost(model, p.exchangeRate)}}) {
                const Extended onLine = line.at(Real48::store(m).value());
                EXPECT_LE(std::fabs(onLine - cost), 1e-9L * (1 + std::fabs(cost)))
                    << "tariff " << tariff << " at " << static_cast<double>(m);
            }
        }
    }
}

} // namespace
} // namespace tariff
