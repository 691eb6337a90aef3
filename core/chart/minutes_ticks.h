#pragma once

#include "core/chart/minutes_range.h"

namespace tariff {

// The ticks of the chart's minutes axis: the multiples of a round step (1, 2
// or 5 times a power of ten, at least 0,01) that lie in the range, the
// smallest step that puts two to maxTicks of them there, and labels with as
// many decimals as the step has; when no round step does (a few ticks over
// an odd span), the range's two ends. So every label is its tick's value
// exactly and no two are alike, whatever the span.
struct MinutesTicks {
    double first = 0; // the first tick
    double last = 0;
    double step = 1;
    int count = 0; // ticks in the range, 2 or more
    int decimals = 0;
};

// maxTicks below 2 counts as 2.
MinutesTicks minutesTicks(MinutesRange range, int maxTicks);

} // namespace tariff
