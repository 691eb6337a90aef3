#include "core/compare/cheapest_ranges.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tariff {

namespace {

constexpr Extended kEndless = std::numeric_limits<Extended>::infinity();

// A straight piece of an envelope: over [from, to) the tariff is the
// cheapest and costs the line.
struct Piece {
    Extended from = 0;
    Extended to = kEndless;
    std::size_t tariff = 0;
    CostLine line;
};
using Envelope = std::vector<Piece>;

bool sameLine(const CostLine& a, const CostLine& b) {
    return a.fee == b.fee && a.perMinute == b.perMinute;
}

// Where the flatter line b starts to be cheaper than the steeper a.
Extended crossing(const CostLine& a, const CostLine& b) {
    return (b.fee - a.fee) / (a.perMinute - b.perMinute);
}

bool isFinite(const CostLine& line) {
    return std::isfinite(line.fee) && std::isfinite(line.perMinute);
}

void append(Envelope& envelope, Extended from, Extended to, const Piece& piece) {
    if (!(from < to))
        return;
    if (!envelope.empty() && envelope.back().tariff == piece.tariff &&
        sameLine(envelope.back().line, piece.line)) {
        envelope.back().to = to;
        return;
    }
    envelope.push_back({from, to, piece.tariff, piece.line});
}

Envelope envelopeOf(const CostPieces& cost, std::size_t tariff) {
    if (!cost.hasCorner())
        return {{0, kEndless, tariff, cost.corner > 0 ? cost.before : cost.after}};
    return {{0, cost.corner, tariff, cost.before}, {cost.corner, kEndless, tariff, cost.after}};
}

// The cheaper of two envelopes at every talk time; `low` holds the tariffs
// earlier in input order, named where the two cost the same over a stretch.
// Between the talk times where either changes piece both are straight: the
// steeper is cheaper up to where they cross, the flatter from there on.
Envelope merged(const Envelope& low, const Envelope& high) {
    Envelope result;
    result.reserve(low.size() + high.size());
    std::size_t i = 0;
    std::size_t j = 0;
    Extended from = 0;
    while (true) {
        const Piece& a = low[i];
        const Piece& b = high[j];
        const Extended to = std::min(a.to, b.to);
        if (a.line.perMinute == b.line.perMinute) {
            append(result, from, to, b.line.fee < a.line.fee ? b : a);
        } else {
            const bool aSteeper = a.line.perMinute > b.line.perMinute;
            const Piece& steeper = aSteeper ? a : b;
            const Piece& flatter = aSteeper ? b : a;
            const Extended cross = crossing(steeper.line, flatter.line);
            if (!(cross > from)) {
                append(result, from, to, flatter);
            } else if (cross >= to) {
                append(result, from, to, steeper);
            } else {
                append(result, from, cross, steeper);
                append(result, cross, to, flatter);
            }
        }
        if (to == kEndless)
            break;
        from = to;
        if (a.to == to)
            ++i;
        if (b.to == to)
            ++j;
    }
    return result;
}

Envelope lowerEnvelope(std::span<const CostPieces> costs, std::span<const std::size_t> tariffs) {
    if (tariffs.size() == 1)
        return envelopeOf(costs[tariffs.front()], tariffs.front());
    const std::size_t half = tariffs.size() / 2;
    return merged(lowerEnvelope(costs, tariffs.first(half)),
                  lowerEnvelope(costs, tariffs.subspan(half)));
}

} // namespace

std::vector<CheapestRange> cheapestRanges(std::span<const CostPieces> costs,
                                          std::span<const bool> takesPart) {
    std::vector<std::size_t> taking;
    taking.reserve(costs.size());
    for (std::size_t i = 0; i < costs.size(); ++i)
        if (takesPart[i] && isFinite(costs[i].before) && isFinite(costs[i].after) &&
            !std::isnan(costs[i].corner))
            taking.push_back(i);
    if (taking.empty())
        return {};

    const Envelope envelope = lowerEnvelope(costs, taking);
    std::vector<CheapestRange> ranges;
    for (std::size_t k = 0; k < envelope.size(); ++k) {
        const Piece& piece = envelope[k];
        if (!ranges.empty() && ranges.back().tariff == piece.tariff)
            continue;
        Extended from = piece.from;
        if (k > 0) {
            // Where the two pieces cross, when it lies on both: the same
            // figure whichever way the envelope was put together.
            const Piece& before = envelope[k - 1];
            if (before.line.perMinute != piece.line.perMinute) {
                const Extended cross = before.line.perMinute > piece.line.perMinute
                                           ? crossing(before.line, piece.line)
                                           : crossing(piece.line, before.line);
                if (cross > ranges.back().from && cross < piece.to)
                    from = cross;
            }
            ranges.back().to = from;
        }
        ranges.push_back({from, std::nullopt, piece.tariff});
    }
    return ranges;
}

const CheapestRange& rangeAt(std::span<const CheapestRange> ranges, Extended minutes) {
    auto after = std::upper_bound(ranges.begin(), ranges.end(), minutes,
                                  [](Extended m, const CheapestRange& r) { return m < r.from; });
    return after == ranges.begin() ? ranges.front() : *(after - 1);
}

} // namespace tariff
