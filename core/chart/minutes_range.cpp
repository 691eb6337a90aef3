#include "core/chart/minutes_range.h"

#include <algorithm>
#include <cmath>

namespace tariff {

namespace {

constexpr int kLastFrom = MinutesRange::kMax - 1;

} // namespace

MinutesRange withFrom(MinutesRange range, int from) {
    from = std::clamp(from, 0, kLastFrom);
    if (from < range.to)
        return {from, range.to};
    const int span = range.to - range.from;
    return {from, from + std::min(span, MinutesRange::kMax - from)};
}

MinutesRange withTo(MinutesRange range, int to) {
    to = std::clamp(to, 1, MinutesRange::kMax);
    if (to > range.from)
        return {range.from, to};
    const int span = range.to - range.from;
    return {to - std::min(span, to), to};
}

MinutesRange withMinutesShown(MinutesRange range, double minutes) {
    constexpr double kRound = 100;
    if (minutes > range.to) {
        const double to = std::ceil(minutes * 1.1 / kRound) * kRound;
        range.to = static_cast<int>(std::min<double>(to, MinutesRange::kMax));
    } else if (minutes < range.from) {
        const double from = std::floor(std::max(0.0, minutes) * 0.9 / kRound) * kRound;
        range.from = static_cast<int>(from);
    }
    return range;
}

MinutesRange storedRange(long long from, long long to) {
    const int start = static_cast<int>(std::clamp(from, 0LL, static_cast<long long>(kLastFrom)));
    const int end =
        static_cast<int>(std::clamp(to, 1LL, static_cast<long long>(MinutesRange::kMax)));
    if (end > start)
        return {start, end};
    const MinutesRange defaults;
    return {start, start + std::min(defaults.to - defaults.from, MinutesRange::kMax - start)};
}

} // namespace tariff
