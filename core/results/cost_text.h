#pragma once

#include "core/calc/extended.h"

#include <string>

namespace tariff {

// How the grid shows a cost: one decimal, rounded half away from zero.
std::string costText(Extended cost, char decimalSeparator);

} // namespace tariff
