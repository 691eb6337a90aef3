#pragma once

#include "core/calc/cost_model.h"
#include "core/calc/extended.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace tariff {

// A stretch of talk time [from, to) over which one tariff is the cheapest;
// the last one has no end.
struct CheapestRange {
    Extended from = 0;
    std::optional<Extended> to;
    std::size_t tariff = 0; // index into the lines given
};

// The lower envelope of the lines over all minutes >= 0, left to right,
// in O(N log N). Only lines whose flag in `takesPart` is set count (the
// flags run parallel to the lines). Where lines are equal over a stretch the
// first in input order is named. Empty when no line takes part.
std::vector<CheapestRange> cheapestRanges(std::span<const CostLine> lines,
                                          std::span<const bool> takesPart);

// The range holding the minutes (a range holds its start, not its end).
// ranges must not be empty and minutes >= 0.
const CheapestRange& rangeAt(std::span<const CheapestRange> ranges, Extended minutes);

} // namespace tariff
