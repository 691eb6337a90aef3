#include "core/chart/minutes_ticks.h"

#include <algorithm>

namespace tariff {

MinutesTicks minutesTicks(MinutesRange range, int maxTicks) {
    maxTicks = std::max(maxTicks, 2);
    // In hundredths of a minute, so that every step is a whole number and
    // the count is exact.
    constexpr long long kHundredths = 100;
    const long long low = range.from * kHundredths;
    const long long high = range.to * kHundredths;
    long long power = 1; // the step's power of ten, in hundredths
    for (int decimals = 2;; --decimals, power *= 10)
        for (const long long mantissa : {1, 2, 5}) {
            const long long step = mantissa * power;
            const long long first = (low + step - 1) / step;
            const long long count = high / step - first + 1;
            if (count > maxTicks)
                continue;
            // Fewer than two: the span is under twice the step, so no larger
            // step has two either.
            if (count < 2)
                return {static_cast<double>(range.from), static_cast<double>(range.to),
                        static_cast<double>(range.to - range.from), 2, 0};
            return {static_cast<double>(first * step) / kHundredths,
                    static_cast<double>((first + count - 1) * step) / kHundredths,
                    static_cast<double>(step) / kHundredths, static_cast<int>(count),
                    std::max(decimals, 0)};
        }
}

MinutesTicks
fittingMinutesTicks(MinutesRange range, double width,
                    const std::function<double(double value, int decimals)>& labelWidth) {
    MinutesTicks ticks;
    for (int most = kMostMinutesTicks; most >= 2; --most) {
        ticks = minutesTicks(range, most);
        const double widest = std::max(labelWidth(ticks.first, ticks.decimals),
                                       labelWidth(ticks.last, ticks.decimals));
        if (ticks.count * (widest + kMinutesLabelRoom) <= width)
            break;
    }
    return ticks;
}

} // namespace tariff
