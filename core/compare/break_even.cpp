#include "core/compare/break_even.h"

#include <cmath>

namespace tariff {

std::optional<Extended> breakEvenMinutes(const CostLine& a, const CostLine& b) {
    const Extended slopes = a.perMinute - b.perMinute;
    if (slopes == 0)
        return std::nullopt;
    const Extended minutes = (b.fee - a.fee) / slopes;
    if (!std::isfinite(minutes) || minutes < 0)
        return std::nullopt;
    return minutes + 0; // no negative zero
}

} // namespace tariff
