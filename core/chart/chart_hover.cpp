#include "core/chart/chart_hover.h"

#include <algorithm>

namespace tariff {

namespace {

// The pixels from the line to the pointer, looking only at the segments
// that reach within radius of it sideways.
double lineDistance(const std::vector<ChartPoint>& points, const PlotArea& area, PixelPoint pointer,
                    double radius) {
    const double fromMinutes = area.value({pointer.x - radius, pointer.y}).minutes;
    const double toMinutes = area.value({pointer.x + radius, pointer.y}).minutes;
    // The segment into the window and the one out of it count too.
    auto first = std::lower_bound(points.begin(), points.end(), fromMinutes,
                                  [](const ChartPoint& p, double m) { return p.minutes < m; });
    if (first != points.begin())
        --first;
    double nearest = pixelDistance(pointer, area.pixels(*first));
    PixelPoint previous = area.pixels(*first);
    for (auto next = first + 1; next != points.end(); ++next) {
        const PixelPoint at = area.pixels(*next);
        nearest = std::min(nearest, segmentDistance(pointer, previous, at));
        if (next->minutes > toMinutes)
            break;
        previous = at;
    }
    return nearest;
}

} // namespace

std::optional<std::size_t> lineNear(const std::vector<CostChartModel::Line>& lines,
                                    const PlotArea& area, PixelPoint pointer, double radius) {
    if (!area.near(pointer, radius))
        return std::nullopt;
    std::optional<std::size_t> nearest;
    double nearestDistance = radius;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].points.empty())
            continue;
        const double d = lineDistance(lines[k].points, area, pointer, radius);
        if (d < nearestDistance || (!nearest && d <= nearestDistance)) {
            nearest = k;
            nearestDistance = d;
        }
    }
    return nearest;
}

std::optional<std::size_t> replayNear(const CostChartModel& model, const PlotArea& area,
                                      PixelPoint pointer, double radius) {
    if (!model.myMinutesShown())
        return std::nullopt;
    std::optional<std::size_t> nearest;
    double nearestDistance = radius;
    const std::vector<CostChartModel::Replay>& replays = model.replays();
    for (std::size_t i = 0; i < replays.size(); ++i) {
        const double d = pixelDistance(pointer, area.pixels({model.myMinutes(), replays[i].cost}));
        if (d < nearestDistance || (!nearest && d <= nearestDistance)) {
            nearest = i;
            nearestDistance = d;
        }
    }
    return nearest;
}

} // namespace tariff
