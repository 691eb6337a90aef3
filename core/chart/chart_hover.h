#pragma once

#include "core/chart/cost_chart_model.h"
#include "core/chart/plot_area.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tariff {

// What the pointer is on, found from the model as the chart draws it: a
// line two pixels wide is too thin to hit, so a few pixels around it count.

// The line (an index into lines) that passes within radius pixels of the
// pointer, the nearest; on a tie the first, the tariff higher in the list.
// None off the plot by more than radius. A line is drawn through its points
// in order, so a gap where the cost model refused a talk time is bridged
// here as on the screen.
std::optional<std::size_t> lineNear(const std::vector<CostChartModel::Line>& lines,
                                    const PlotArea& area, PixelPoint pointer, double radius);

// The replay point (an index into the model's replays) whose dot of radius
// pixels holds the pointer, the nearest; none while my minutes are not
// shown.
std::optional<std::size_t> replayNear(const CostChartModel& model, const PlotArea& area,
                                      PixelPoint pointer, double radius);

} // namespace tariff
