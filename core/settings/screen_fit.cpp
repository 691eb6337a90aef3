/*
 * Fits a stored window rectangle to the screen, working in 64 bits and narrowing to int only after
 * clamping.
 */
#include "core/settings/screen_fit.h"

#include <algorithm>
#include <limits>

namespace tariff {

ScreenPoint storedCentre(const StoredEdges& stored) {
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    return {static_cast<int>(std::clamp((stored.left + stored.right) / 2, lowest, highest)),
            static_cast<int>(std::clamp((stored.top + stored.bottom) / 2, lowest, highest))};
}

ScreenRect keptWithin(const StoredEdges& stored, const ScreenRect& available) {
    const std::int64_t width = std::min<std::int64_t>(stored.right - stored.left, available.width);
    // std::clamp needs its lower bound no greater than its upper, so available must be at least
    // one pixel high.
    const std::int64_t height =
        std::clamp<std::int64_t>(stored.bottom - stored.top, 1, available.height);
    // The size is settled first because the furthest position depends on it: 800 wide at 1500 on a
    // desktop from 0 to 1920 moves to 1120.
    const std::int64_t x = std::clamp<std::int64_t>(
        stored.left, available.left, std::int64_t{available.left} + available.width - width);
    const std::int64_t y = std::clamp<std::int64_t>(
        stored.top, available.top, std::int64_t{available.top} + available.height - height);
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
            static_cast<int>(height)};
}

} // namespace tariff
