#include "core/compare/break_even.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tariff {

namespace {

bool sameLine(const CostLine& a, const CostLine& b) {
    return a.fee == b.fee && a.perMinute == b.perMinute;
}

bool oppositeSigns(Extended a, Extended b) {
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

} // namespace

Crossings breakEvenMinutes(const CostPieces& a, const CostPieces& b) {
    // Between these talk times both costs are straight.
    std::array<Extended, 3> starts{0, 0, 0};
    std::size_t count = 1;
    for (const CostPieces* pieces : {&a, &b})
        if (pieces->hasCorner())
            starts[count++] = pieces->corner;
    if (count == 3 && starts[2] < starts[1])
        std::swap(starts[1], starts[2]);
    if (count == 3 && starts[2] == starts[1])
        count = 2;

    Crossings crossings;
    const auto meet = [&crossings](Extended minutes) {
        if (std::isfinite(minutes))
            crossings.add(minutes + 0); // no negative zero
    };
    if (count == 1) {
        // Two straight lines, most pairs of most comparisons: where they
        // meet, by the one division the steps below come to.
        const CostLine& lineA = a.pieceAt(0);
        const CostLine& lineB = b.pieceAt(0);
        const Extended slopes = lineA.perMinute - lineB.perMinute;
        if (slopes != 0) {
            const Extended minutes = (lineB.fee - lineA.fee) / slopes;
            if (minutes >= 0)
                meet(minutes);
        }
        return crossings;
    }
    bool equalSoFar = false;
    for (std::size_t k = 0; k < count; ++k) {
        const Extended from = starts[k];
        const CostLine& lineA = a.pieceAt(from);
        const CostLine& lineB = b.pieceAt(from);
        if (sameLine(lineA, lineB)) {
            equalSoFar = true;
            continue;
        }
        // A straight difference that is not zero throughout is zero once at
        // most: where a stretch of equal costs ends, at the start, or where
        // its sign changes. Each talk time's difference is worked out once,
        // so the stretches on either side agree on its sign.
        const Extended atFrom = a.at(from) - b.at(from);
        if (equalSoFar || atFrom == 0) {
            equalSoFar = false;
            meet(from);
            continue;
        }
        const bool last = k + 1 == count;
        const Extended atTo =
            last ? lineA.perMinute - lineB.perMinute : a.at(starts[k + 1]) - b.at(starts[k + 1]);
        if (oppositeSigns(atFrom, atTo)) {
            Extended minutes = (lineB.fee - lineA.fee) / (lineA.perMinute - lineB.perMinute);
            minutes = std::max(minutes, from);
            if (!last)
                minutes = std::min(minutes, starts[k + 1]);
            meet(minutes);
        }
    }
    return crossings;
}

} // namespace tariff
