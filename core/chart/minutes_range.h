#pragma once

namespace tariff {

// The talk minutes the chart shows, as its two boxes «График от» and «до»
// set them: whole minutes, from below to, both within 0..kMax.
struct MinutesRange {
    static constexpr int kMax = 1000000;

    int from = 0;
    int to = 1000;

    friend bool operator==(const MinutesRange&, const MinutesRange&) = default;
};

// The range with a new start, brought within 0..kMax - 1. A start at or
// past the end takes the end along, the span kept as far as kMax allows, so
// the chart never shows an empty or reversed range.
MinutesRange withFrom(MinutesRange range, int from);

// The range with a new end, brought within 1..kMax; an end at or before the
// start takes the start along the same way, down to 0.
MinutesRange withTo(MinutesRange range, int to);

// The range widened to show minutes (my minutes a month, when a call log is
// loaded) with a tenth of them to spare: an end they lie past moves to the
// multiple of 100 at or beyond 1.1 times them (at most kMax), a start they
// lie before to the one at or below 0.9 times them. A range that holds them
// already, ends included, stays as it is.
MinutesRange withMinutesShown(MinutesRange range, double minutes);

// A range read from the settings file, whatever numbers it holds: each end
// brought within its box's limits, and an end that is not past the start
// follows it by the default range's span.
MinutesRange storedRange(long long from, long long to);

} // namespace tariff
