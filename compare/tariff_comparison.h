#pragma once

#include "compare/break_even.h"
#include "compare/cheapest_ranges.h"
#include "compare/compared_tariff.h"
#include "results/result_table.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace tariff {

// N tariffs side by side: each one's table as the window shows it, the
// cheapest at each of the table's levels, where each pair breaks even, and
// which tariff is cheapest over every stretch of talk time. Computed once,
// at construction; never throws for a tariff's calculation error (that
// tariff carries it and takes no part).
class TariffComparison {
public:
    static constexpr int kLevels = ResultTable::kLevels;

    TariffComparison(std::span<const NamedTariff> tariffs, char decimalSeparator);

    // In input order.
    const std::vector<ComparedTariff>& tariffs() const { return m_tariffs; }

    // 10, 20, ..., 1000: the table's talk-time levels.
    const std::array<int, kLevels>& levels() const { return m_levels; }

    // For each level, the index of the tariff with the lowest exact dollar
    // cost (ties to the first in input order); none when no tariff takes part.
    const std::array<std::optional<std::size_t>, kLevels>& cheapest() const { return m_cheapest; }

    // The lower envelope over all minutes >= 0; empty when no tariff takes
    // part.
    const std::vector<CheapestRange>& ranges() const { return m_ranges; }

    // Every pair of tariffs that take part, (first, second) in input order.
    const std::vector<BreakEven>& breakEvens() const { return m_breakEvens; }

private:
    std::vector<ComparedTariff> m_tariffs;
    std::array<int, kLevels> m_levels{};
    std::array<std::optional<std::size_t>, kLevels> m_cheapest{};
    std::vector<CheapestRange> m_ranges;
    std::vector<BreakEven> m_breakEvens;
};

} // namespace tariff
