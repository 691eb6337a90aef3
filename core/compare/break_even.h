#pragma once

#include "core/calc/cost_model.h"
#include "core/calc/extended.h"

#include <cstddef>
#include <optional>

namespace tariff {

// Where two tariffs cost the same: first and second are indices in input
// order (first < second).
struct BreakEven {
    std::size_t first = 0;
    std::size_t second = 0;
    std::optional<Extended> minutes; // none: they never cross at minutes >= 0
};

// The talk time >= 0 at which the two lines meet. None when they are
// parallel (equal lines included: neither is ever cheaper) or meet only at
// negative minutes.
std::optional<Extended> breakEvenMinutes(const CostLine& a, const CostLine& b);

} // namespace tariff
