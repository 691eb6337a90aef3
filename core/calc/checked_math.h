#pragma once

#include "core/calc/extended.h"

#include <cmath>

namespace tariff {

namespace detail {

// The verdict on a NaN or infinite result of a op b: throws MathError, or
// returns the result when an operand was NaN or infinite already.
[[gnu::cold]] Extended settle(Extended result, Extended a, Extended b);
[[gnu::cold]] Extended settleDivision(Extended result, Extended a, Extended b);

// x - x is NaN exactly for NaN and infinities. Four instructions, where a
// comparison with the largest value loads ten bytes from memory each time.
inline bool isFinite(Extended x) {
    return !std::isnan(x - x);
}

} // namespace detail

// One rounded extended operation each. A result that the x87 unit would flag
// as invalid, a division of a non-zero value by zero, or an overflow throws
// MathError with its message; underflow and inexact results are fine.
//
// Inline, so that the operands stay in the x87 registers: every fault gives
// a NaN or infinite result, and only such a result leaves the fast path for
// the verdict out of line.
inline Extended add(Extended a, Extended b) {
    const Extended result = a + b;
    return detail::isFinite(result) ? result : detail::settle(result, a, b);
}

inline Extended sub(Extended a, Extended b) {
    const Extended result = a - b;
    return detail::isFinite(result) ? result : detail::settle(result, a, b);
}

inline Extended mul(Extended a, Extended b) {
    const Extended result = a * b;
    return detail::isFinite(result) ? result : detail::settle(result, a, b);
}

inline Extended div(Extended a, Extended b) {
    const Extended result = a / b;
    return detail::isFinite(result) ? result : detail::settleDivision(result, a, b);
}

} // namespace tariff
