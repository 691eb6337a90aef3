#pragma once

#include "calc/extended.h"
#include "calc/real48.h"

#include <string>

namespace tariff {

// How the grid shows a cost: one decimal, rounded half away from zero.
std::string costText(Extended cost, char decimalSeparator);

// A row's ruble cost: the kept dollars times the rate, shown from the
// extended product and never kept as Real48. Throws MathError when the
// product overflows.
Extended rubleCost(Real48 dollars, Extended exchangeRate);

} // namespace tariff
