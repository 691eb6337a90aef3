#pragma once

#include "core/chart/minutes_range.h"

#include <functional>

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

// The most ticks the minutes axis has, and the room its labels need beside
// them: an axis cuts a label to its width over the tick count less 8 pixels
// of padding ("1000..."), so the room is that and a gap between labels.
constexpr int kMostMinutesTicks = 11;
constexpr double kMinutesLabelRoom = 16;

// The ticks of the most, up to kMostMinutesTicks, whose labels each have
// their width and kMinutesLabelRoom beside them on an axis width pixels
// long; two when none fit. labelWidth measures a label (the value with the
// decimals); the widest are at the ends.
MinutesTicks
fittingMinutesTicks(MinutesRange range, double width,
                    const std::function<double(double value, int decimals)>& labelWidth);

} // namespace tariff
