#pragma once

#include "calc/extended.h"

namespace tariff {

// One rounded extended operation each. A result that the x87 unit would flag
// as invalid, a division of a non-zero value by zero, or an overflow throws
// MathError with its message; underflow and inexact results are fine.
Extended add(Extended a, Extended b);
Extended sub(Extended a, Extended b);
Extended mul(Extended a, Extended b);
Extended div(Extended a, Extended b);

} // namespace tariff
