#include "core/chart/polyline.h"

#include <utility>
#include <vector>

namespace tariff {

std::size_t keepBends(std::span<PixelPoint> points, double tolerance) {
    const std::size_t count = points.size();
    if (count <= 2)
        return count;
    std::vector<char> keep(count, 0);
    keep.front() = keep.back() = 1;
    // Each part is split at its farthest point while that is too far.
    std::vector<std::pair<std::size_t, std::size_t>> parts{{0, count - 1}};
    while (!parts.empty()) {
        const auto [first, last] = parts.back();
        parts.pop_back();
        double farthest = -1;
        std::size_t at = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double d = segmentDistance(points[i], points[first], points[last]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        // Not a number (a point at infinity) counts as a bend.
        if (at != first && !(farthest <= tolerance)) {
            keep[at] = 1;
            parts.push_back({first, at});
            parts.push_back({at, last});
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (keep[i])
            points[kept++] = points[i];
    return kept;
}

} // namespace tariff
