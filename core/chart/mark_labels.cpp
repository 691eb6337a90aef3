#include "core/chart/mark_labels.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace tariff {

bool LabelBox::overlaps(const LabelBox& other) const {
    return left < other.right() && other.left < right() && top < other.bottom() &&
           other.top < bottom();
}

std::vector<LabelBox> placeMarkLabels(const std::vector<MarkLabel>& labels, const LabelBox& area,
                                      double markRadius, double gap) {
    std::vector<LabelBox> taken;
    taken.reserve(labels.size() * 2);
    for (const MarkLabel& mark : labels)
        taken.push_back({mark.x - markRadius, mark.y - markRadius, 2 * markRadius, 2 * markRadius});
    // The first box box would cover, or none.
    auto covered = [&](const LabelBox& box) {
        return std::find_if(taken.begin(), taken.end(),
                            [&](const LabelBox& other) { return box.overlaps(other); });
    };

    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return labels[a].x < labels[b].x; });
    std::vector<LabelBox> boxes(labels.size());
    for (const std::size_t i : order) {
        const MarkLabel& mark = labels[i];
        LabelBox box{mark.x - mark.width / 2, 0, mark.width, mark.height};
        // Inside sideways when it fits, else from the area's left.
        box.left = std::max(std::min(box.left, area.right() - box.width), area.left);
        // Up, each time to just above what it would cover; each move passes
        // one box for good, so it ends.
        box.top = mark.y - markRadius - gap - mark.height;
        for (auto other = covered(box); box.top >= area.top && other != taken.end();
             other = covered(box))
            box.top = other->top - gap - box.height;
        if (box.top < area.top) {
            box.top = mark.y + markRadius + gap;
            for (auto other = covered(box); other != taken.end(); other = covered(box))
                box.top = other->bottom() + gap;
        }
        boxes[i] = box;
        taken.push_back(box);
    }
    return boxes;
}

} // namespace tariff
