#pragma once

#include "core/chart/plot_area.h"

#include <cstddef>
#include <span>

namespace tariff {

// The points of a polyline its drawing needs (Douglas and Peucker's rule):
// the first, the last, and those where it bends by more than tolerance
// pixels, so that every point left out lies within tolerance of the line
// drawn through the kept ones. Most cost lines are straight: two points of
// a hundred. Moves the kept points to the front in their order and returns
// how many they are.
std::size_t keepBends(std::span<PixelPoint> points, double tolerance);

} // namespace tariff
