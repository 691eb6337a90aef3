#include "core/chart/chart_hover.h"
#include "core/chart/plot_area.h"
#include "core/chart/polyline.h"
#include "tests/support/examples.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace tariff {

void PrintTo(const PixelPoint& point, std::ostream* os) {
    *os << "(" << point.x << ", " << point.y << ")";
}

namespace {

// 800 × 400 pixels from (100, 50): 1.25 minutes and 0.5 $ a pixel.
const PlotArea kArea{100, 50, 800, 400, 0, 1000, 0, 200};

TEST(PlotArea, MapsValuesToPixelsAsTheAxesDo) {
    const struct {
        ChartPoint value;
        PixelPoint pixels;
    } cases[] = {
        {{0, 0}, {100, 450}},     // bottom left
        {{1000, 200}, {900, 50}}, // top right
        {{500, 100}, {500, 250}},
        {{1250, -20}, {1100, 490}}, // outside maps on
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kArea.pixels(c.value), c.pixels) << c.value.minutes << ", " << c.value.cost;
        EXPECT_EQ(kArea.value(c.pixels), c.value) << c.value.minutes << ", " << c.value.cost;
    }
    // An empty axis or rectangle maps everything to the corner.
    PlotArea flat = kArea;
    flat.costHigh = flat.costLow;
    EXPECT_EQ(flat.pixels({500, 100}), (PixelPoint{100, 50}));
    PlotArea none = kArea;
    none.width = 0;
    EXPECT_EQ(none.value({500, 250}), (ChartPoint{0, 0}));
}

// 1000 × 500 pixels from the origin, a minute and a dollar a pixel: y is
// 500 less the cost.
const PlotArea kUnitArea{0, 0, 1000, 500, 0, 1000, 0, 500};

CostChartModel::Line line(std::size_t tariff, double (*cost)(double)) {
    CostChartModel::Line l;
    l.tariff = tariff;
    for (int m = 0; m <= 1000; m += 10)
        l.points.push_back({static_cast<double>(m), cost(m)});
    return l;
}

// A: 100 $ flat, y 400. Steep: 0 up to 500 minutes, 300 from 510, straight
// between (a segment from (500, 500) up to (510, 200)). Near: 104 $, 4
// pixels above A.
const std::vector<CostChartModel::Line> kLines = {
    line(0, [](double) { return 100.0; }),
    line(3, [](double m) { return m <= 500   ? 0.0
                                  : m >= 510 ? 300.0
                                             : (m - 500) * 30; }),
};

TEST(ChartHover, ThePointerNamesTheNearestLineWithinItsRadius) {
    std::vector<CostChartModel::Line> withNear = kLines;
    withNear.push_back(line(5, [](double) { return 104.0; }));
    std::vector<CostChartModel::Line> twice = kLines;
    twice.push_back(line(7, [](double) { return 100.0; }));
    const struct {
        const char* name;
        const std::vector<CostChartModel::Line>& lines;
        PixelPoint pointer;
        std::optional<std::size_t> line;
    } cases[] = {
        {"on A", kLines, {300, 400}, 0},
        {"4 pixels below A", kLines, {300, 404}, 0},
        {"5 pixels above A", kLines, {300, 395}, 0},
        {"6 pixels below A: none", kLines, {300, 406}, std::nullopt},
        // The steep segment crosses y 300 at 506.7 minutes, 3.7 pixels right.
        {"beside a steep segment", kLines, {503, 300}, 1},
        {"9 pixels left of it: none", kLines, {497, 300}, std::nullopt},
        {"the nearer of two lines", withNear, {300, 397}, 2},
        {"the other one", withNear, {300, 399}, 0},
        {"two alike: the first", twice, {300, 401}, 0},
        {"past the plot's end by 4", kLines, {1004, 400}, 0},
        {"past it by 6: none", kLines, {1006, 400}, std::nullopt},
        {"left of the plot", kLines, {-4, 400}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineNear(c.lines, kUnitArea, c.pointer, 5), c.line) << c.name;
    EXPECT_EQ(lineNear({}, kUnitArea, {300, 400}, 5), std::nullopt);
}

// A gap where the cost model refused the talk times is bridged, as drawn.
TEST(ChartHover, AGapInALineIsBridged) {
    CostChartModel::Line gap;
    gap.points = {{0, 100}, {10, 100}, {600, 100}, {610, 100}};
    EXPECT_EQ(lineNear({gap}, kUnitArea, {300, 402}, 5), 0u);
}

TEST(ChartHover, AReplayPointIsFoundWhileMyMinutesAreShown) {
    const std::vector<NamedTariff> tariffs = {{"A", test::flat(10, 0.5L)},
                                              {"B", test::flat(40, 0.25L)}};
    const TariffComparison comparison(tariffs);
    UsageReport usage;
    usage.months = 1;
    usage.summary.talk[CallDirection::Outgoing] = 6000; // 100 minutes a month
    usage.tariffs.resize(2);
    usage.tariffs[0].replayDollars = Real48::store(61);
    usage.tariffs[1].replayDollars = Real48::store(66);
    CostChartModel model;
    model.show(comparison, Currency::usd, {0, 1000}, &usage);
    // At 100 minutes: A's point at y 439, B's at 434, 5 pixels apart.
    const struct {
        PixelPoint pointer;
        std::optional<std::size_t> replay;
    } cases[] = {
        {{100, 439}, 0},
        {{104, 440}, 0},
        {{100, 435}, 1},
        {{100, 436.5}, 0}, // midway: the first
        {{107, 439}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(replayNear(model, kUnitArea, c.pointer, 6), c.replay)
            << c.pointer.x << ", " << c.pointer.y;
    // Shown up to 50 minutes, the points are not there.
    model.show(comparison, Currency::usd, {0, 50}, &usage);
    const PlotArea fifty{0, 0, 1000, 500, 0, 50, 0, 500};
    EXPECT_EQ(replayNear(model, fifty, fifty.pixels({100, 61}), 6), std::nullopt);
}

TEST(Polyline, KeepsTheEndsAndTheBendsWithinTolerance) {
    std::vector<PixelPoint> straight;
    for (int x = 0; x <= 100; ++x)
        straight.push_back({x * 7.0, 400 - x * 2.5});
    std::vector<PixelPoint> kink;
    for (int x = 0; x <= 100; ++x)
        kink.push_back({x * 7.0, x <= 40 ? 400.0 : 400 - (x - 40) * 3.0});
    // Off by 0.08 and by 0.2 pixels in the middle.
    std::vector<PixelPoint> nearly = {{0, 0}, {50, 0.08}, {100, 0}};
    std::vector<PixelPoint> bent = {{0, 0}, {50, 0.2}, {100, 0}};
    const struct {
        const char* name;
        std::vector<PixelPoint> points;
        std::vector<PixelPoint> kept;
    } cases[] = {
        {"straight: its ends", straight, {{0, 400}, {700, 150}}},
        {"a kink", kink, {{0, 400}, {280, 400}, {700, 220}}},
        {"within tolerance", nearly, {{0, 0}, {100, 0}}},
        {"past it", bent, bent},
        {"two points", {{0, 0}, {5, 5}}, {{0, 0}, {5, 5}}},
        {"one", {{3, 4}}, {{3, 4}}},
        {"none", {}, {}},
    };
    for (auto c : cases) {
        const std::size_t kept = keepBends(c.points, 0.1);
        c.points.resize(kept);
        EXPECT_EQ(c.points, c.kept) << c.name;
    }
}

} // namespace

} // namespace tariff
