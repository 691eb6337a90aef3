// The chart of tariffs with a package: each line bends at its exact corner,
// the envelope goes through it, and a mark stands at each change of the
// cheapest, twice for a pair that crosses twice.
#include "core/chart/cost_chart_model.h"
#include "tests/support/named_terms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tariff {
namespace {

using test::tariffOf;

// In rubles, half the talk incoming at 0,5 ₽ a minute. With 300 outgoing
// minutes in a fee of 300 ₽ (2 ₽ a minute past them): 300 + 0,25 N up to the
// corner at 600 minutes, then 1,25 N - 300. Per minute at 1,5 ₽ outgoing and
// no fee: N. They cross at 400 and at 1200.
std::vector<NamedTariff> packageAndPerMinute() {
    const std::initializer_list<test::NamedValue> common{
        {"Currency", 1}, {"Curs", 100},     {"InTotal", 50}, {"InPoint", 60},
        {"InDay", 0.5L}, {"InNight", 0.5L}, {"OutPoint", 60}};
    NamedTariff package = tariffOf("Пакет", common);
    NamedTariff perMinute = tariffOf("Поминутный", common);
    for (const auto& [term, value] :
         {test::NamedValue{"Ab", 300}, {"OutDay", 2}, {"OutNight", 2}, {"OutPackageMinutes", 300}})
        tariffTerm(term).setIn(package, value);
    for (const auto& [term, value] : {test::NamedValue{"OutDay", 1.5L}, {"OutNight", 1.5L}})
        tariffTerm(term).setIn(perMinute, value);
    return {package, perMinute};
}

bool holds(const std::vector<ChartPoint>& points, ChartPoint point) {
    return std::find(points.begin(), points.end(), point) != points.end();
}

TEST(CostChartCorner, ALineHasItsCornerAsAPointOfItsOwn) {
    const auto tariffs = packageAndPerMinute();
    const TariffComparison comparison(tariffs);
    CostChartModel model;
    struct Case {
        MinutesRange minutes;
        std::size_t points; // of the package's line
        bool corner;
    };
    for (const Case& c : {Case{{0, 1300}, 102, true},     // 600 between the steps 598 and 611
                          Case{{0, 1000}, 101, true},     // 600 is a step: no point of its own
                          Case{{0, 500}, 101, false},     // not shown
                          Case{{600, 700}, 101, true}}) { // at the start: the first step
        model.show(comparison, Currency::rub, c.minutes, nullptr);
        const CostChartModel::Line& line = model.lines()[0];
        SCOPED_TRACE(c.minutes.to);
        EXPECT_EQ(line.tariff, 0u);
        EXPECT_EQ(holds(line.points, {600, 450}), c.corner);
        EXPECT_TRUE(
            std::is_sorted(line.points.begin(), line.points.end(),
                           [](ChartPoint a, ChartPoint b) { return a.minutes < b.minutes; }));
        EXPECT_EQ(model.lines()[1].points.size(), 101u); // no corner
        EXPECT_EQ(line.points.size(), c.points);
    }
}

TEST(CostChartCorner, TheEnvelopeGoesThroughTheCornerAndMarksEachCrossing) {
    const auto tariffs = packageAndPerMinute();
    const TariffComparison comparison(tariffs);
    CostChartModel model;
    model.show(comparison, Currency::rub, {0, 1500}, nullptr);
    EXPECT_EQ(
        model.envelope(),
        (std::vector<ChartPoint>{
            {0, 0}, {400, 400}, {400, 400}, {600, 450}, {1200, 1200}, {1200, 1200}, {1500, 1500}}));
    ASSERT_EQ(model.marks().size(), 2u);
    EXPECT_EQ(model.marks()[0].minutes, 400);
    EXPECT_EQ(model.marks()[0].tariff, 0u);
    EXPECT_EQ(model.marks()[0].cost, 400);
    EXPECT_EQ(model.marks()[1].minutes, 1200);
    EXPECT_EQ(model.marks()[1].tariff, 1u);
    EXPECT_EQ(model.marks()[1].cost, 1200);

    // The package alone from 0 to 1000: its fee, its corner, its end.
    const std::vector<NamedTariff> alone{tariffs[0]};
    const TariffComparison one(alone);
    model.show(one, Currency::rub, {0, 1000}, nullptr);
    EXPECT_EQ(model.envelope(), (std::vector<ChartPoint>{{0, 300}, {600, 450}, {1000, 950}}));
    EXPECT_TRUE(model.marks().empty());
}

} // namespace
} // namespace tariff
