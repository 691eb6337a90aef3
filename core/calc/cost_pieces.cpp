#include "core/calc/cost_pieces.h"

namespace tariff {

namespace {

// A percentage as a fraction, as the cost model takes it.
constexpr Extended kPercent = 0.01L;
constexpr Extended kOne = 1;

} // namespace

CostPieces costPieces(const TariffParameters& params, const MonthTerms& terms) {
    const CostLine straight = costLine(params);
    CostPieces pieces;
    pieces.after = {terms.fee, straight.perMinute};
    pieces.before = pieces.after;
    if (terms.packageMinutes == 0)
        return pieces;
    // Up to the corner the outgoing minutes cost nothing; the package's
    // minutes are then taken off the outgoing ones, each at its price.
    const Extended incoming = params.incomingShare * kPercent;
    const Extended outgoingShare = kOne - incoming;
    pieces.before = {terms.fee, incoming * incomingPerMinute(params)};
    if (!(outgoingShare > 0)) {
        pieces.corner = CostPieces::kNoCorner;
        pieces.after = pieces.before;
        return pieces;
    }
    pieces.corner = terms.packageMinutes / outgoingShare;
    pieces.after.fee = terms.fee - outgoingPerMinute(params) * terms.packageMinutes;
    return pieces;
}

CostPieces piecesTimes(const CostPieces& pieces, Extended factor) {
    return {rubleLine(pieces.before, factor), pieces.corner, rubleLine(pieces.after, factor)};
}

CostPieces piecesDividedBy(const CostPieces& pieces, Extended divisor) {
    const auto divided = [divisor](const CostLine& line) {
        return CostLine{line.fee / divisor, line.perMinute / divisor};
    };
    return {divided(pieces.before), pieces.corner, divided(pieces.after)};
}

} // namespace tariff
