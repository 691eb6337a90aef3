#pragma once

#include "core/calc/extended.h"
#include "core/calc/real48.h"
#include "core/calc/tariff_params.h"

namespace tariff {

// The monthly cost steps, each one rounded extended operation with the
// intermediate results kept as Real48. Errors propagate as MathError.
Real48 outgoingCost(Real48 minutes, const TariffParameters& params);
Real48 incomingCost(Real48 minutes, const TariffParameters& params);
Real48 monthlyCost(Real48 minutes, const TariffParameters& params);

// What a tariff sold with a package changes in those steps at a level of
// minutes a month: the fee (Ab_Value and what the caller adds to it) and the
// outgoing minutes the fee includes, taken off the outgoing minutes before
// their cost.
struct MonthTerms {
    Extended fee = 0;            // in the tariff's own currency
    Extended packageMinutes = 0; // 0: none, the calculator's own steps
};

// monthlyCost with the fee of the terms and, with a package, the outgoing
// minutes Mo replaced by max(0, Mo - packageMinutes) (kept as Real48, as Mo
// is). With the tariff's own fee and no package, monthlyCost digit for digit.
Real48 monthlyCost(Real48 minutes, const TariffParameters& params, const MonthTerms& terms);

// A cost in rubles: the kept dollars times the rate, the extended product,
// never kept as Real48. Throws MathError when the product overflows.
Extended rubleCost(Real48 dollars, Extended exchangeRate);
// A cost in dollars of prices in rubles: the kept rubles divided by the
// rate. Throws MathError for a rate of 0 or an overflow.
Extended dollarCost(Real48 rubles, Extended exchangeRate);

// The monthly cost as the straight line it is: the fee plus a price per
// minute of talk. monthlyCost rounds its steps to Real48, so its figures lie
// within that rounding of this line; the line is what lets two tariffs be
// compared at any talk time, not only at the table's.
struct CostLine {
    Extended fee = 0;       // dollars
    Extended perMinute = 0; // dollars per minute, both directions blended

    // Plain extended arithmetic: never throws, may give inf or NaN for
    // parameters the cost model would refuse.
    Extended at(Extended minutes) const { return fee + perMinute * minutes; }
};

CostLine costLine(const TariffParameters& params);

// The line's price of one outgoing minute, before the outgoing share: what
// each minute of a package saves.
Extended outgoingPerMinute(const TariffParameters& params);
// The same of one incoming minute, before the incoming share.
Extended incomingPerMinute(const TariffParameters& params);

// The line in rubles: the dollar line times the rate, as rubleCost makes
// each cost (plain arithmetic, as the line's).
CostLine rubleLine(const CostLine& dollars, Extended exchangeRate);

} // namespace tariff
