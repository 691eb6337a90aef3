#pragma once

#include "core/calc/cost_model.h"
#include "core/calc/extended.h"
#include "core/calc/tariff_params.h"

#include <limits>

namespace tariff {

// The monthly cost at a level of minutes as the exact pieces it is made of:
// with a package of outgoing minutes, the line of the incoming share alone up
// to the talk time where the package runs out (the corner), and from there
// the calculator's straight line less what the package saves. Without a
// package one straight line, costLine's. Plain extended arithmetic, as the
// line's: monthlyCost's figures lie within its Real48 rounding of these.
struct CostPieces {
    CostLine before;     // below the corner
    Extended corner = 0; // minutes a month; 0: one line (after); infinity: one line (before)
    CostLine after;      // from the corner on

    bool hasCorner() const { return corner > 0 && corner < kNoCorner; }
    // The piece that holds the minutes; a corner belongs to the piece after it.
    const CostLine& pieceAt(Extended minutes) const { return minutes < corner ? before : after; }
    Extended at(Extended minutes) const { return pieceAt(minutes).at(minutes); }

    // A package the talk never uses up (every minute incoming).
    static constexpr Extended kNoCorner = std::numeric_limits<Extended>::infinity();
};

// The pieces of the monthly cost with the fee and the package of `terms`.
CostPieces costPieces(const TariffParameters& params, const MonthTerms& terms);

// The pieces in another currency: every cost times the factor (rubles of
// dollars) or divided by the divisor (dollars of rubles); the corner stays.
CostPieces piecesTimes(const CostPieces& pieces, Extended factor);
CostPieces piecesDividedBy(const CostPieces& pieces, Extended divisor);

} // namespace tariff
