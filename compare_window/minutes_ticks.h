#pragma once

#include "compare_window/minutes_range.h"

namespace tariff {

// The ticks of the chart's minutes axis: the multiples of a round step (1, 2
// or 5 times a power of ten, at least 0,01) that lie in the range, the step
// the smallest that puts at most maxTicks of them there, and labels with as
// many decimals as the step has. So every label is its tick's value exactly
// and no two are alike, whatever the span; with maxTicks of 5 or more there
// are at least two.
struct MinutesTicks {
    double first = 0; // the first tick
    double step = 1;
    int count = 0; // ticks in the range
    int decimals = 0;
};

MinutesTicks minutesTicks(MinutesRange range, int maxTicks);

} // namespace tariff
