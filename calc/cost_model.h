#pragma once

#include "calc/real48.h"
#include "calc/tariff_params.h"

namespace tariff {

// The monthly cost steps, each one rounded extended operation with the
// intermediate results kept as Real48. Errors propagate as MathError.
Real48 outgoingCost(Real48 minutes, const TariffParameters& params);
Real48 incomingCost(Real48 minutes, const TariffParameters& params);
Real48 monthlyCost(Real48 minutes, const TariffParameters& params);

} // namespace tariff
