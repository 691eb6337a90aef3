#pragma once

#include <vector>

namespace tariff {

// A rectangle in the chart's pixels, y down.
struct LabelBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    // Boxes that only touch do not overlap.
    bool overlaps(const LabelBox& other) const;

    friend bool operator==(const LabelBox&, const LabelBox&) = default;
};

// A mark on the chart (its centre) and the size of its label.
struct MarkLabel {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Where the marks' labels go, one box per label in the order given, so that
// no label covers another or any mark. Taken from left to right, each label
// is centred over its mark, gap above the mark's dot (a square of markRadius
// around its centre), kept inside the area sideways; a label that would
// cover one placed before it, or a mark, goes up to stand gap above it, and
// so on until it is free: close labels stack in rows. When that would leave
// the area's top it goes below its mark instead, down past whatever it
// would cover, as far as it takes.
std::vector<LabelBox> placeMarkLabels(const std::vector<MarkLabel>& labels, const LabelBox& area,
                                      double markRadius, double gap);

} // namespace tariff
