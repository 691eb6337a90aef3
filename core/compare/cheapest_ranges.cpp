#include "core/compare/cheapest_ranges.h"

#include <algorithm>
#include <cmath>

namespace tariff {

namespace {

// Where line b starts to be cheaper than line a, for a steeper than b.
Extended crossing(const CostLine& a, const CostLine& b) {
    return (b.fee - a.fee) / (a.perMinute - b.perMinute);
}

} // namespace

std::vector<CheapestRange> cheapestRanges(std::span<const CostLine> lines,
                                          std::span<const bool> takesPart) {
    std::vector<std::size_t> order;
    order.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (takesPart[i] && std::isfinite(lines[i].fee) && std::isfinite(lines[i].perMinute))
            order.push_back(i);
    // Steepest first: left to right, the envelope goes down the slopes. Of
    // equal slopes the lowest fee, then the first in input order, is the one
    // that can be cheapest; the others never are.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (lines[a].perMinute != lines[b].perMinute)
            return lines[a].perMinute > lines[b].perMinute;
        if (lines[a].fee != lines[b].fee)
            return lines[a].fee < lines[b].fee;
        return a < b;
    });
    order.erase(std::unique(order.begin(), order.end(),
                            [&](std::size_t a, std::size_t b) {
                                return lines[a].perMinute == lines[b].perMinute;
                            }),
                order.end());

    // The envelope over all minutes, with strictly rising crossings: a line
    // that is cheapest at no more than one point is dropped.
    std::vector<std::size_t> hull;
    std::vector<Extended> starts; // starts[k]: where hull[k] takes over from hull[k - 1]
    for (std::size_t line : order) {
        while (!hull.empty()) {
            const Extended start = crossing(lines[hull.back()], lines[line]);
            if (hull.size() >= 2 && start <= starts.back()) {
                hull.pop_back();
                starts.pop_back();
                continue;
            }
            break;
        }
        if (!hull.empty())
            starts.push_back(crossing(lines[hull.back()], lines[line]));
        else
            starts.push_back(0); // not used: the first line has no start
        hull.push_back(line);
    }

    // Talk time starts at 0: skip the lines that are cheapest only before it
    // (or exactly at it, where the next one is as cheap and cheaper after).
    std::size_t first = 0;
    while (first + 1 < hull.size() && starts[first + 1] <= 0)
        ++first;
    std::vector<CheapestRange> ranges;
    ranges.reserve(hull.size() - first);
    for (std::size_t k = first; k < hull.size(); ++k) {
        CheapestRange range;
        range.from = k == first ? 0 : starts[k];
        if (k + 1 < hull.size())
            range.to = starts[k + 1];
        range.tariff = hull[k];
        ranges.push_back(range);
    }
    return ranges;
}

const CheapestRange& rangeAt(std::span<const CheapestRange> ranges, Extended minutes) {
    auto after = std::upper_bound(ranges.begin(), ranges.end(), minutes,
                                  [](Extended m, const CheapestRange& r) { return m < r.from; });
    return after == ranges.begin() ? ranges.front() : *(after - 1);
}

} // namespace tariff
