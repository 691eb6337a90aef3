#pragma once

#include "core/calc/tariff_params.h"

#include <vector>

namespace tariff::bench {

// A realistic tariff every row of which computes without an error: the
// worked example of a fee of 10 dollars, half the talk incoming, a
// per-minute outgoing unit and a 30-second incoming one, at 28.5 rubles.
TariffParameters sampleTariff();

// The 200 numbers one Calculate of sampleTariff() turns into texts: each
// row's dollar cost, then its ruble cost.
std::vector<Extended> sampleCosts();

// The decimal separator the benchmarks write with.
inline constexpr char kSeparator = '.';

} // namespace tariff::bench
