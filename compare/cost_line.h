#pragma once

#include "calc/extended.h"
#include "calc/tariff_params.h"

namespace tariff {

// The monthly cost of a tariff as the straight line it is: the fee plus a
// price per minute of talk. The cost model rounds its steps to Real48, so the
// table's figures lie within that rounding of this line; the line is what
// lets two tariffs be compared at any talk time, not only at the table's.
struct CostLine {
    Extended fee = 0;       // dollars
    Extended perMinute = 0; // dollars per minute, both directions blended

    // Plain extended arithmetic: never throws, may give inf or NaN for
    // parameters the cost model would refuse.
    Extended at(Extended minutes) const { return fee + perMinute * minutes; }
};

CostLine costLine(const TariffParameters& params);

} // namespace tariff
