#pragma once

#include "core/chart/cost_chart_model.h"

namespace tariff {

// A point on the screen, in pixels, y down.
struct PixelPoint {
    double x = 0;
    double y = 0;

    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// In pixels, from a point to another and to the segment from a to b.
double pixelDistance(PixelPoint a, PixelPoint b);
double segmentDistance(PixelPoint point, PixelPoint a, PixelPoint b);

// Where the chart's values are drawn: the plot's rectangle in pixels and the
// values at its edges, minutes from left to right and cost from the bottom
// up, mapped linearly as the chart's axes map them (their grid and these
// points line up to the pixel).
struct PlotArea {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double minutesFrom = 0;
    double minutesTo = 1;
    double costLow = 0;
    double costHigh = 1;

    double right() const { return left + width; }
    double bottom() const { return top + height; }

    // An empty area or axis maps every value to its top left corner.
    PixelPoint pixels(ChartPoint value) const;
    ChartPoint value(PixelPoint pixels) const;
    // Whether the point lies within margin pixels of the rectangle.
    bool near(PixelPoint point, double margin) const;

    friend bool operator==(const PlotArea&, const PlotArea&) = default;
};

} // namespace tariff
