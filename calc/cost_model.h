#pragma once

#include "calc/real48.h"
#include "calc/tariff_params.h"

namespace tariff {

// The monthly cost steps, each one rounded extended operation with the
// intermediate results kept as Real48. Errors propagate as MathError.
Real48 CalcOut(Real48 minutes, const TTariffParams& params);
Real48 CalcIn(Real48 minutes, const TTariffParams& params);
Real48 CalcAll(Real48 minutes, const TTariffParams& params);

} // namespace tariff
