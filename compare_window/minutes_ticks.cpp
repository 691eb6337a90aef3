#include "compare_window/minutes_ticks.h"

#include <algorithm>

namespace tariff {

MinutesTicks minutesTicks(MinutesRange range, int maxTicks) {
    // Zero ticks would never do: the range may start at 0, a tick at any step.
    maxTicks = std::max(maxTicks, 1);
    // In hundredths of a minute, so that every step is a whole number and
    // the count is exact.
    constexpr long long kHundredths = 100;
    const long long low = range.from * kHundredths;
    const long long high = range.to * kHundredths;
    long long power = 1; // the step's power of ten, in hundredths
    for (int decimals = 2;; --decimals, power *= 10) {
        for (const long long mantissa : {1, 2, 5}) {
            const long long step = mantissa * power;
            const long long first = (low + step - 1) / step;
            const long long count = high / step - first + 1;
            if (count <= maxTicks)
                return {static_cast<double>(first * step) / kHundredths,
                        static_cast<double>(step) / kHundredths, static_cast<int>(count),
                        decimals > 0 ? decimals : 0};
        }
    }
}

} // namespace tariff
