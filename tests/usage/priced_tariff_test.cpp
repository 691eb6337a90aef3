#include "core/usage/priced_tariff.h"

#include "core/calc/error.h"
#include "core/tariff/tariff_terms.h"
#include "core/usage/call_zone.h"
#include "core/usage/share_percent.h"
#include "tests/usage/moscow_time.h"

#include <gtest/gtest.h>

#include <vector>

namespace tariff {
namespace {

using test::moscow;

TEST(LogShares, RoundedAsTheCalculatorsWholePercentFieldsRound) {
    const struct {
        std::uint64_t part, whole;
        Extended percent;
    } cases[] = {
        {1, 8, 13}, {3, 8, 38}, {2, 3, 67}, {1, 3, 33},      {1, 200, 1},    {1, 201, 0},
        {0, 5, 0},  {0, 0, 0},  {5, 0, 0},  {199, 200, 100}, {397, 400, 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sharePercent(c.part, c.whole, "InTotal"), c.percent) << c.part << '/' << c.whole;
}

// The small log worked by hand, in Moscow, September 2026 (30 days, so
// months = 30 / 30.436875 and 1 / months = 1.0145625).
LocalCalls septemberLog() {
    const std::vector<Call> calls = {
        {moscow(2026, 9, 1, 10, 0), 61, CallDirection::Outgoing},     // 2 day units
        {moscow(2026, 9, 2, 23, 0), 120, CallDirection::Outgoing},    // 2 night units
        {moscow(2026, 9, 3, 12, 0), 3, CallDirection::Outgoing},      // free
        {moscow(2026, 9, 4, 9, 0), 45, CallDirection::Incoming},      // 2 day units of 30 s
        {moscow(2026, 9, 5, 7, 59, 59), 30, CallDirection::Incoming}, // 1 night unit
    };
    return localCalls(calls, callZone(std::string("Europe/Moscow"), nullptr),
                      dayNumber("2026-09-01"), dayNumber("2026-09-30"));
}

NamedTariff septemberTariff(std::string name) {
    NamedTariff tariff;
    tariff.name = std::move(name);
    tariff.params.exchangeRate = 30;
    tariff.params.monthlyFee = 10;
    tariff.params.outgoing = {60, 0.1L, 0.05L, 0, 0};
    tariff.params.incoming = {30, 0.02L, 0.01L, 0, 0};
    tariff.terms.outgoingGraceSeconds = 3;
    return tariff;
}

TEST(PricedTariff, SharesModelAndReplayOfAHandWorkedLog) {
    const std::vector<NamedTariff> tariffs = {septemberTariff("A")};
    const std::vector<PricedTariff> priced = priceTariffs(tariffs, septemberLog());
    ASSERT_EQ(priced.size(), 1u);
    const PricedTariff& p = priced[0];
    ASSERT_FALSE(p.error);
    // 75 of 259 s incoming: 28.96 %; outgoing night 120 / 184, grace 3 / 184;
    // incoming night 30 / 75, grace none (no incoming grace).
    EXPECT_EQ(p.shares.incoming, 29);
    EXPECT_EQ(p.shares.outgoingNight, 65);
    EXPECT_EQ(p.shares.outgoingGrace, 2);
    EXPECT_EQ(p.shares.incomingNight, 40);
    EXPECT_EQ(p.shares.incomingGrace, 0);
    // Replay: 10 + (2 × 0.1 + 2 × 0.05 + 2 × 0.02 + 0.01) × 1.0145625.
    EXPECT_NEAR(static_cast<double>(p.replayDollars.value()), 10.355096875, 1e-9);
    EXPECT_NEAR(static_cast<double>(p.replayRubles), 310.65290625, 1e-7);
    // Model at 259 / 60 × 1.0145625 = 4.38 → 4 minutes: 2.84 outgoing
    // minutes, 98 % billable, at 0.0675 a minute; 1.16 incoming minutes at
    // 2 units of 0.016.
    EXPECT_NEAR(static_cast<double>(p.modelDollars.value()), 10.224986, 1e-9);
    EXPECT_NEAR(static_cast<double>(p.modelRubles), 306.74958, 1e-7);
    EXPECT_EQ(modelMinutes(259, septemberLog().period.months()), 4);
}

// The same prices in rubles: the figures above are then exact rubles, and
// the dollars are they divided by the rate of 30.
TEST(PricedTariff, RublePricesGiveExactRublesAndDollarsByTheRate) {
    NamedTariff rubles = septemberTariff("R");
    tariffTerm("Currency").setIn(rubles, kRub);
    const std::vector<PricedTariff> priced = priceTariffs(std::vector{rubles}, septemberLog());
    ASSERT_FALSE(priced.at(0).error);
    const PricedTariff& p = priced[0];
    EXPECT_NEAR(static_cast<double>(p.replayRubles), 10.355096875, 1e-9);
    EXPECT_NEAR(static_cast<double>(p.replayDollars.value()), 10.355096875 / 30, 1e-9);
    EXPECT_NEAR(static_cast<double>(p.modelRubles), 10.224986, 1e-9);
    EXPECT_NEAR(static_cast<double>(p.modelDollars.value()), 10.224986 / 30, 1e-9);
}

TEST(PricedTariff, CheapestIsTheLowestReplayTheFirstOnATieAndNeverAFailure) {
    NamedTariff failing = septemberTariff("zero unit");
    failing.params.outgoing.billingUnitSeconds = 0;
    failing.params.monthlyFee = 0;
    NamedTariff dearer = septemberTariff("dearer");
    dearer.params.monthlyFee = 11;
    NamedTariff cheapInRubles = septemberTariff("rubles");
    cheapInRubles.params.monthlyFee = 10.5L;
    cheapInRubles.params.exchangeRate = 20;
    const std::vector<NamedTariff> tariffs = {failing, dearer, septemberTariff("first"),
                                              septemberTariff("tie"), cheapInRubles};
    const std::vector<PricedTariff> priced = priceTariffs(tariffs, septemberLog());
    ASSERT_EQ(priced.size(), 5u);
    EXPECT_EQ(priced[0].error, "Floating point division by zero");
    EXPECT_EQ(priced[0].shares.outgoingNight, 65); // the shares are the log's all the same
    EXPECT_EQ(priced[0].shares.incoming, 29);
    EXPECT_FALSE(priced[1].error);
    EXPECT_EQ(cheapestTariff(priced, Currency::usd), 2u);
    EXPECT_EQ(cheapestTariff(priced, Currency::rub), 4u);
    EXPECT_EQ(cheapestTariff(std::span(priced).first(1), Currency::usd), std::nullopt);
    EXPECT_EQ(cheapestTariff({}, Currency::usd), std::nullopt);
}

// The model's estimate and the replay may rank the tariffs otherwise: each
// row of my minutes has its own cheapest.
TEST(PricedTariff, CheapestByTheModelIsTheLowestEstimate) {
    const auto priced = [](Extended model, Extended replay, Extended modelRubles) {
        PricedTariff t;
        t.modelDollars = Real48::store(model);
        t.replayDollars = Real48::store(replay);
        t.modelRubles = modelRubles;
        t.replayRubles = replay * 30;
        return t;
    };
    PricedTariff failing = priced(1, 1, 1);
    failing.error = "Floating point division by zero";
    const std::vector<PricedTariff> tariffs = {
        failing, priced(20, 22, 600), // the lowest estimate in dollars
        priced(21, 20, 580),          // the lowest replay, and the lowest estimate in rubles
        priced(20, 23, 700),          // a tie with the second: the first wins
    };
    EXPECT_EQ(cheapestByModel(tariffs, Currency::usd), 1u);
    EXPECT_EQ(cheapestByModel(tariffs, Currency::rub), 2u);
    EXPECT_EQ(cheapestTariff(tariffs, Currency::usd), 2u);
    EXPECT_EQ(cheapestByModel(std::span(tariffs).first(1), Currency::usd), std::nullopt);
}

TEST(PricedTariff, AnOverflowIsTheCalculatorsError) {
    NamedTariff huge = septemberTariff("huge");
    huge.params.outgoing.dayPrice = 1e4000L;
    const std::vector<PricedTariff> priced = priceTariffs(std::vector{huge}, septemberLog());
    EXPECT_EQ(priced[0].error, "Floating point overflow");
}

} // namespace
} // namespace tariff
