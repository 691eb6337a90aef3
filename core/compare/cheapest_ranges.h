#pragma once

#include "core/calc/cost_pieces.h"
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
    std::size_t tariff = 0; // index into the costs given
};

// The lower envelope of the costs (each straight, or two straight pieces
// meeting at a corner) over all minutes >= 0, left to right, from the exact
// pieces, in O(N log N). Only costs whose flag in `takesPart` is set count
// (the flags run parallel to the costs). Where costs are equal over a
// stretch the first in input order is named; a tariff cheapest at no more
// than one talk time is not. Two ranges meet where their tariffs' pieces
// there cross. Empty when no cost takes part.
std::vector<CheapestRange> cheapestRanges(std::span<const CostPieces> costs,
                                          std::span<const bool> takesPart);

// The range holding the minutes (a range holds its start, not its end).
// ranges must not be empty and minutes >= 0.
const CheapestRange& rangeAt(std::span<const CheapestRange> ranges, Extended minutes);

} // namespace tariff
