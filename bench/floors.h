#pragma once

#include "calc/extended.h"
#include "calc/tariff_params.h"

#include <cstddef>

namespace tariff::bench {

// The least any implementation has to do, measured beside the real thing.

// The monthly cost in plain long double, the same steps in the same order as
// the cost model but with no fault checks and no six-byte stores.
Extended uncheckedTotal(Extended minutes, const TTariffParams& params);

// The 18 significant digits of value, exactly converted and rounded to
// nearest by the C library; the part of a number text nothing can skip.
int exactDigits(Extended value, char* out, std::size_t size);

} // namespace tariff::bench
