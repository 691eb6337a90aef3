#include "core/chart/cost_chart_model.h"
#include "core/chart/minutes_ticks.h"
#include "tests/support/examples.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tariff {

void PrintTo(const ChartPoint& point, std::ostream* os) {
    *os << "(" << point.minutes << ", " << point.cost << ")";
}

void PrintTo(const CostChartModel::CostRange& range, std::ostream* os) {
    *os << range.low << ".." << range.high;
}

namespace {

// Prices of a few binary digits, so that every cost below is exact.
using test::flat;

// A zero billing unit: the cost model refuses it, so it takes no part.
TariffParameters failing() {
    TariffParameters p = flat(5, 0.5L);
    p.outgoing.billingUnitSeconds = 0;
    return p;
}

// A: 10 + 0.5 m, B: 40 + 0.25 m, C: 70 + 0.125 m. A = B at 30 / 0.25 = 120,
// B = C at 30 / 0.125 = 240 (A = C at 160, where B is cheaper than both):
// A is cheapest up to 120 minutes, B up to 240, then C.
const std::vector<NamedTariff> kThree = {
    {"A", flat(10, 0.5L)}, {"B", flat(40, 0.25L)}, {"C", flat(70, 0.125L)}};

struct ExpectedLine {
    std::size_t tariff;
    std::size_t points;
    ChartPoint first;
    ChartPoint last;
    double low;
    double high;
};

struct ExpectedMark {
    double minutes;
    std::size_t tariff;
    double cost;
};

TEST(CostChartModel, LinesEnvelopeMarksAndCostRangeOfGivenTariffs) {
    const struct {
        const char* name;
        std::vector<NamedTariff> tariffs;
        Currency currency;
        MinutesRange minutes;
        MinutesRange shown;
        std::vector<ExpectedLine> lines;
        std::vector<ChartPoint> envelope;
        std::vector<ExpectedMark> marks;
        CostChartModel::CostRange costs;
    } cases[] = {
        {"three tariffs over 0..1000: both changes marked",
         kThree,
         Currency::usd,
         {0, 1000},
         {0, 1000},
         {{0, 101, {0, 10}, {1000, 510}, 10, 510},
          {1, 101, {0, 40}, {1000, 290}, 40, 290},
          {2, 101, {0, 70}, {1000, 195}, 70, 195}},
         {{0, 10}, {120, 70}, {120, 70}, {240, 100}, {240, 100}, {1000, 195}},
         {{120, 1, 70}, {240, 2, 100}},
         // 510 + 500 / 20
         {0, 535}},
        {"200..300: A's range is not shown, B's change is left of it",
         kThree,
         Currency::usd,
         {200, 300},
         {200, 300},
         {{0, 101, {200, 110}, {300, 160}, 110, 160},
          {1, 101, {200, 90}, {300, 115}, 90, 115},
          {2, 101, {200, 95}, {300, 107.5}, 95, 107.5}},
         {{200, 90}, {240, 100}, {240, 100}, {300, 107.5}},
         {{240, 2, 100}},
         // 90..160: 160 + 70 / 20
         {0, 163.5}},
        {"a change at the range's end is marked",
         kThree,
         Currency::usd,
         {0, 120},
         {0, 120},
         {{0, 101, {0, 10}, {120, 70}, 10, 70},
          {1, 101, {0, 40}, {120, 70}, 40, 70},
          {2, 101, {0, 70}, {120, 85}, 70, 85}},
         {{0, 10}, {120, 70}, {120, 70}, {120, 70}},
         {{120, 1, 70}},
         // 10..85: 85 + 75 / 20
         {0, 88.75}},
        {"an end not past the start shows one minute",
         kThree,
         Currency::usd,
         {500, 500},
         {500, 501},
         {{0, 101, {500, 260}, {501, 260.5}, 260, 260.5},
          {1, 101, {500, 165}, {501, 165.25}, 165, 165.25},
          {2, 101, {500, 132.5}, {501, 132.625}, 132.5, 132.625}},
         {{500, 132.5}, {501, 132.625}},
         {},
         // 132.5..260.5: 260.5 + 128 / 20
         {0, 266.9}},
        // A: 300 + 15 m, B: 400 + 2.5 m; equal at 100 / 12.5 = 8 minutes.
        {"rubles at each tariff's own rate",
         {{"A", flat(10, 0.5L, 30)}, {"B", flat(40, 0.25L, 10)}},
         Currency::rub,
         {0, 100},
         {0, 100},
         {{0, 101, {0, 300}, {100, 1800}, 300, 1800}, {1, 101, {0, 400}, {100, 650}, 400, 650}},
         {{0, 300}, {8, 420}, {8, 420}, {100, 650}},
         {{8, 1, 420}},
         {0, 1875}},
        {"negative costs: the axis goes below the lowest",
         {{"minus", flat(-50, 0.25L)}},
         Currency::usd,
         {0, 100},
         {0, 100},
         {{0, 101, {0, -50}, {100, -25}, -50, -25}},
         {{0, -50}, {100, -25}},
         {},
         // -50..-25: a twentieth of 25 either side
         {-51.25, -23.75}},
        {"one cost everywhere: a span of one",
         {{"flat", flat(20, 0)}},
         Currency::usd,
         {0, 1000},
         {0, 1000},
         {{0, 101, {0, 20}, {1000, 20}, 20, 20}},
         {{0, 20}, {1000, 20}},
         {},
         {0, 21.05}},
        {"a failed tariff has no line and is never cheapest",
         {{"A", flat(10, 0.5L)}, {"broken", failing()}, {"B", flat(40, 0.25L)}},
         Currency::usd,
         {0, 200},
         {0, 200},
         {{0, 101, {0, 10}, {200, 110}, 10, 110}, {2, 101, {0, 40}, {200, 90}, 40, 90}},
         {{0, 10}, {120, 70}, {120, 70}, {200, 90}},
         {{120, 2, 70}},
         {0, 115}},
        {"no tariff takes part: nothing drawn, costs 0..1",
         {{"broken", failing()}},
         Currency::usd,
         {0, 1000},
         {0, 1000},
         {},
         {},
         {},
         {0, 1.05}},
        // 2^110 a minute passes the table's levels but leaves Real48's range
        // (below 2^127) past 2^17 = 131072 minutes: the line stops at
        // 130000, and the cheapest range's end has no cost, so only its
        // start is on the envelope.
        {"costs the cost model refuses have no point",
         {{"steep", flat(0, 0x1p110L)}},
         Currency::usd,
         {0, MinutesRange::kMax},
         {0, MinutesRange::kMax},
         {{0, 14, {0, 0}, {130000, 130000 * 0x1p110}, 0, 130000 * 0x1p110}},
         {{0, 0}},
         {},
         {0, 130000 * 0x1p110 * 1.05}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TariffComparison comparison(c.tariffs);
        CostChartModel model;
        EXPECT_EQ(model.show(comparison, c.currency, c.minutes, nullptr), std::nullopt);
        EXPECT_EQ(model.minutes(), c.shown);
        EXPECT_EQ(model.comparison(), &comparison);
        ASSERT_EQ(model.lines().size(), c.lines.size());
        for (std::size_t k = 0; k < c.lines.size(); ++k) {
            const CostChartModel::Line& line = model.lines()[k];
            const ExpectedLine& expected = c.lines[k];
            EXPECT_EQ(line.tariff, expected.tariff) << "line " << k;
            ASSERT_EQ(line.points.size(), expected.points) << "line " << k;
            EXPECT_DOUBLE_EQ(line.points.front().minutes, expected.first.minutes) << "line " << k;
            EXPECT_DOUBLE_EQ(line.points.front().cost, expected.first.cost) << "line " << k;
            EXPECT_DOUBLE_EQ(line.points.back().minutes, expected.last.minutes) << "line " << k;
            EXPECT_DOUBLE_EQ(line.points.back().cost, expected.last.cost) << "line " << k;
            EXPECT_DOUBLE_EQ(line.low, expected.low) << "line " << k;
            EXPECT_DOUBLE_EQ(line.high, expected.high) << "line " << k;
        }
        EXPECT_EQ(model.envelope(), c.envelope);
        ASSERT_EQ(model.marks().size(), c.marks.size());
        for (std::size_t m = 0; m < c.marks.size(); ++m) {
            EXPECT_EQ(model.marks()[m].minutes, c.marks[m].minutes) << "mark " << m;
            EXPECT_EQ(model.marks()[m].tariff, c.marks[m].tariff) << "mark " << m;
            EXPECT_EQ(model.marks()[m].cost, c.marks[m].cost) << "mark " << m;
        }
        EXPECT_DOUBLE_EQ(model.costRange().low, c.costs.low);
        EXPECT_DOUBLE_EQ(model.costRange().high, c.costs.high);
        EXPECT_EQ(model.usage(), nullptr);
        EXPECT_TRUE(model.replays().empty());
    }
}

// The points lie evenly: 0, 10, ..., 1000 for 0..1000; A at 130 minutes
// costs 10 + 65.
TEST(CostChartModel, ALineHasAPointAtEveryStep) {
    const TariffComparison comparison(kThree);
    CostChartModel model;
    model.show(comparison, Currency::usd, {0, 1000}, nullptr);
    const std::vector<ChartPoint>& points = model.lines()[0].points;
    ASSERT_EQ(points.size(), 101u);
    EXPECT_EQ(points[1], (ChartPoint{10, 15}));
    EXPECT_EQ(points[13], (ChartPoint{130, 75}));
    EXPECT_EQ(points[50], (ChartPoint{500, 260}));
}

TEST(CostChartModel, ExactCostIsTheCostModelsInEitherCurrency) {
    const TariffComparison comparison(kThree);
    const ComparedTariff& b = comparison.tariffs()[1];
    EXPECT_EQ(exactCost(b, 100, Currency::usd), 65);
    EXPECT_EQ(exactCost(b, 100, Currency::rub), 1950); // times 30
}

// One tariff changed: the other lines are kept when they are the same
// tariffs' over the same minutes in the same currency, else all are worked
// out anew.
TEST(CostChartModel, OneChangedTariffKeepsTheOtherLinesOnlyWhenTheyAreTheSame) {
    const NamedTariff cheaperB{"B", flat(40, 0.125L)};
    const struct {
        const char* name;
        Currency currency;
        MinutesRange minutes;
        std::optional<NamedTariff> replaced; // tariff 1
        std::optional<std::size_t> changed;
        std::optional<std::size_t> kept; // what show returns
    } cases[] = {
        {"B changed", Currency::usd, {0, 1000}, cheaperB, 1, 1},
        {"nothing said to change", Currency::usd, {0, 1000}, cheaperB, std::nullopt, std::nullopt},
        {"another currency", Currency::rub, {0, 1000}, cheaperB, 1, std::nullopt},
        {"other minutes", Currency::usd, {0, 999}, cheaperB, 1, std::nullopt},
        {"B now fails: other lines",
         Currency::usd,
         {0, 1000},
         NamedTariff{"B", failing()},
         1,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TariffComparison comparison(kThree);
        CostChartModel model;
        EXPECT_EQ(model.show(comparison, Currency::usd, {0, 1000}, nullptr, 1), std::nullopt)
            << "nothing to keep the first time";
        comparison.setTariff(1, *c.replaced);
        // A's fee changed too, unsaid: a line kept still shows the old one.
        comparison.setTariff(0, {"A", flat(20, 0.5L)});
        EXPECT_EQ(model.show(comparison, c.currency, c.minutes, nullptr, c.changed), c.kept);
        const double aAtZero = model.lines()[0].points.front().cost;
        const double expectedA = c.currency == Currency::rub ? 600 : 20;
        EXPECT_EQ(aAtZero, c.kept ? 10 : expectedA);
    }
    // B's line is worked out again: 40 + 0.125 m, the same as C's slope.
    TariffComparison comparison(kThree);
    CostChartModel model;
    model.show(comparison, Currency::usd, {0, 1000}, nullptr);
    comparison.setTariff(1, cheaperB);
    ASSERT_EQ(model.show(comparison, Currency::usd, {0, 1000}, nullptr, 1), 1u);
    EXPECT_EQ(model.lines()[1].points.back(), (ChartPoint{1000, 165}));
    EXPECT_DOUBLE_EQ(model.lines()[1].high, 165);
    // A = B at 30 / 0.375 = 80; B is below C everywhere.
    EXPECT_EQ(model.envelope(),
              (std::vector<ChartPoint>{{0, 10}, {80, 50}, {80, 50}, {1000, 165}}));
    // A's 510 is still the highest cost.
    EXPECT_DOUBLE_EQ(model.costRange().high, 535);
}

// Tariffs priced on a log, one of which fails, and their usage: 6,000
// seconds of talk in one month, the model's 100 minutes; A's replay 61 $
// (1830 rubles), B's 900 (27000), above every line; C's calculation fails.
const std::vector<NamedTariff> kLogged = {
    {"A", flat(10, 0.5L)}, {"broken", failing()}, {"B", flat(40, 0.25L)}, {"C", flat(70, 0)}};

UsageReport hundredMinutes() {
    UsageReport usage;
    usage.months = 1;
    usage.summary.talk[CallDirection::Outgoing] = 6000;
    usage.tariffs.resize(kLogged.size());
    usage.tariffs[0].replayDollars = Real48::store(61);
    usage.tariffs[0].replayRubles = 1830;
    usage.tariffs[2].replayDollars = Real48::store(900);
    usage.tariffs[2].replayRubles = 27000;
    usage.tariffs[3].error = "Division by zero";
    return usage;
}

// A log's usage: 6,000 seconds of talk in one month are the model's 100
// minutes; each tariff the log could price has its cost by the calls, which
// the cost axis shows too.
TEST(CostChartModel, ALogsUsageGivesMyMinutesAndEachTariffsReplay) {
    const TariffComparison comparison(kLogged);
    UsageReport usage = hundredMinutes();

    CostChartModel model;
    model.show(comparison, Currency::usd, {0, 1000}, &usage);
    EXPECT_EQ(model.usage(), &usage);
    EXPECT_EQ(model.myMinutes(), 100);
    ASSERT_EQ(model.replays().size(), 2u);
    EXPECT_EQ(model.replays()[0].tariff, 0u);
    EXPECT_EQ(model.replays()[0].cost, 61);
    EXPECT_EQ(model.replays()[1].tariff, 2u);
    EXPECT_EQ(model.replays()[1].cost, 900);
    // 10..900: 900 + 890 / 20
    EXPECT_DOUBLE_EQ(model.costRange().high, 944.5);

    model.show(comparison, Currency::rub, {0, 1000}, &usage);
    EXPECT_EQ(model.replays()[1].cost, 27000);

    // A usage of other tariffs is no usage.
    usage.tariffs.pop_back();
    model.show(comparison, Currency::usd, {0, 1000}, &usage);
    EXPECT_EQ(model.usage(), nullptr);
    EXPECT_EQ(model.myMinutes(), 0);
    EXPECT_TRUE(model.replays().empty());
    EXPECT_DOUBLE_EQ(model.costRange().high, 535);
}

// My minutes outside the minutes shown: the replays stand where nothing is
// drawn, so they leave the cost axis to the lines.
TEST(CostChartModel, ReplaysOutsideTheMinutesShownLeaveTheCostAxisAlone) {
    const TariffComparison comparison(kLogged);
    const UsageReport usage = hundredMinutes();
    const struct {
        const char* name;
        MinutesRange minutes;
        bool shown;
        double high;
    } cases[] = {
        // A 10..35, B 40..52.5, C 70: 70 + 60 / 20.
        {"past the end", {0, 50}, false, 73},
        // 100 at the start: A 60..110, B 65..90, C 70 and B's 900: 900 + 840 / 20.
        {"at the start", {100, 200}, true, 942},
        {"at the end", {0, 100}, true, 944.5},
        // A 85..160, B 77.5..115, C 70: 160 + 90 / 20.
        {"before the start", {150, 300}, false, 164.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CostChartModel model;
        model.show(comparison, Currency::usd, c.minutes, &usage);
        EXPECT_EQ(model.myMinutesShown(), c.shown);
        EXPECT_EQ(model.myMinutes(), 100);
        EXPECT_EQ(model.replays().size(), 2u) << "kept for the tips and the table";
        EXPECT_DOUBLE_EQ(model.costRange().low, 0);
        EXPECT_DOUBLE_EQ(model.costRange().high, c.high);
    }
    CostChartModel model;
    model.show(comparison, Currency::usd, {0, 50}, nullptr);
    EXPECT_FALSE(model.myMinutesShown()) << "no log";
}

TEST(ChartAxes, TheCostLabelsHaveTheDecimalsOfTheirStep) {
    const struct {
        double step;
        int decimals;
    } cases[] = {
        {100, 0}, {2, 0},   {1, 0},    {0.5, 1},  {2.5, 1},
        {0.1, 1}, {0.3, 1}, {0.25, 2}, {0.05, 2}, {1e-7, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepDecimals(c.step), c.decimals) << c.step;
}

// Labels 7 pixels a character, as "%.Nf" prints them, and 16 beside each:
// 0..1000 in steps of 100 takes 11 × (28 + 16) = 484 pixels, in steps of 200
// 6 × 44 = 264, in steps of 500 3 × 44 = 132; narrower still, the ends.
TEST(ChartAxes, TheMinutesTicksAreTheMostWhoseLabelsFit) {
    const auto labelWidth = [](double value, int decimals) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        return 7.0 * static_cast<double>(std::strlen(text));
    };
    const struct {
        MinutesRange range;
        double width;
        int count;
        double step;
        int decimals;
    } cases[] = {
        {{0, 1000}, 800, 11, 100, 0}, {{0, 1000}, 484, 11, 100, 0}, {{0, 1000}, 483, 6, 200, 0},
        {{0, 1000}, 200, 3, 500, 0},  {{0, 1000}, 50, 2, 1000, 0},  {{500, 501}, 800, 11, 0.1, 1},
        {{500, 501}, 300, 3, 0.5, 1},
    };
    for (const auto& c : cases) {
        const MinutesTicks ticks = fittingMinutesTicks(c.range, c.width, labelWidth);
        EXPECT_EQ(ticks.count, c.count) << c.range.from << ".." << c.range.to << " in " << c.width;
        EXPECT_DOUBLE_EQ(ticks.step, c.step) << c.range.from << ".." << c.range.to;
        EXPECT_EQ(ticks.decimals, c.decimals) << c.range.from << ".." << c.range.to;
    }
}

} // namespace
} // namespace tariff
