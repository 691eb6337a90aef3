#include "core/chart/plot_area.h"

#include <algorithm>
#include <cmath>

namespace tariff {

double pixelDistance(PixelPoint a, PixelPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double segmentDistance(PixelPoint point, PixelPoint a, PixelPoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    const double along =
        squared > 0 ? std::clamp(((point.x - a.x) * dx + (point.y - a.y) * dy) / squared, 0.0, 1.0)
                    : 0.0;
    return pixelDistance(point, {a.x + along * dx, a.y + along * dy});
}

PixelPoint PlotArea::pixels(ChartPoint value) const {
    const double minutes = minutesTo - minutesFrom;
    const double costs = costHigh - costLow;
    if (!(minutes > 0) || !(costs > 0))
        return {left, top};
    return {left + (value.minutes - minutesFrom) * (width / minutes),
            top + height - (value.cost - costLow) * (height / costs)};
}

ChartPoint PlotArea::value(PixelPoint point) const {
    if (!(width > 0) || !(height > 0))
        return {minutesFrom, costLow};
    return {minutesFrom + (point.x - left) * ((minutesTo - minutesFrom) / width),
            costLow + (top + height - point.y) * ((costHigh - costLow) / height)};
}

bool PlotArea::near(PixelPoint point, double margin) const {
    return point.x >= left - margin && point.x <= right() + margin && point.y >= top - margin &&
           point.y <= bottom() + margin;
}

} // namespace tariff
