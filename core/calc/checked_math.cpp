#include "core/calc/checked_math.h"

#include "core/calc/error.h"

namespace tariff::detail {

// The verdict comes from the operands and the result alone: status flags do
// not survive the optimiser's reordering, values do.
Extended settle(Extended result, Extended a, Extended b) {
    if (std::isnan(result)) {
        if (std::isnan(a) || std::isnan(b)) {
            return result; // a NaN passed through is not a new fault
        }
        throw MathError(messages::kInvalidOp);
    }
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) {
        throw MathError(messages::kOverflow);
    }
    return result;
}

Extended settleDivision(Extended result, Extended a, Extended b) {
    // Only a finite non-zero dividend makes a zero divide; 0 / 0 is invalid
    // and an infinite one stays infinite.
    if (b == 0 && std::isfinite(a) && a != 0) {
        throw MathError(messages::kZeroDivide);
    }
    return settle(result, a, b);
}

} // namespace tariff::detail
