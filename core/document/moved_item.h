#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace tariff {

// The item at index taken out and put in at target, the items between
// shifting one place towards index; both must be inside the items. The
// comparison's tariffs and what is kept for each move alike.
template <typename Items> void moveItem(Items& items, std::size_t index, std::size_t target) {
    const auto first = std::begin(items);
    const auto from = first + static_cast<std::ptrdiff_t>(index);
    const auto to = first + static_cast<std::ptrdiff_t>(target);
    if (target < index)
        std::rotate(to, from, from + 1);
    else
        std::rotate(from, from + 1, to + 1);
}

} // namespace tariff
