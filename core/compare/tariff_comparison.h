#pragma once

#include "core/compare/break_even.h"
#include "core/compare/cheapest_ranges.h"
#include "core/compare/compared_tariff.h"
#include "core/compare/currency.h"
#include "core/results/result_table.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tariff {

// N tariffs side by side: each one's costs as the window's table has them,
// and in each currency the cheapest at each of the table's levels and which
// tariff is cheapest over every stretch of talk time; where each pair breaks
// even on request. The exchange rate is each tariff's own, so the rubles can
// rank the tariffs differently from the dollars. Computed at construction;
// never throws for a tariff's calculation error (that tariff carries it and
// takes no part).
class TariffComparison {
public:
    static constexpr int kLevels = ResultTable::kLevels;

    // The usage profile prices the SMS and data of the tariffs with plan
    // terms; it is the same for every tariff.
    explicit TariffComparison(std::span<const NamedTariff> tariffs,
                              const UsageProfile& profile = {});

    const UsageProfile& profile() const { return m_profile; }

    // In input order.
    const std::vector<ComparedTariff>& tariffs() const { return m_tariffs; }

    // The tariff at index (< tariffs().size()) replaced: it is calculated
    // again and the cheapest and the ranges with it, the other tariffs are
    // kept; the same comparison as one made anew of the changed list.
    void setTariff(std::size_t index, const NamedTariff& tariff);

    // 10, 20, ..., 1000: the table's talk-time levels.
    const std::array<int, kLevels>& levels() const { return m_levels; }

    // For each level, the index of the tariff with the lowest cost in the
    // currency (ComparedTariff::cost; ties to the first in input order); none
    // when no tariff takes part.
    const std::array<std::optional<std::size_t>, kLevels>& cheapest(Currency currency) const {
        return inCurrency(currency).cheapest;
    }

    // The lower envelope of the costs in the currency (their exact pieces)
    // over all minutes >= 0; empty when no tariff takes part.
    const std::vector<CheapestRange>& ranges(Currency currency) const {
        return inCurrency(currency).ranges;
    }

    // Every pair of tariffs that take part, (first, second) in input order,
    // with where their costs in the currency meet (a pair may meet more
    // than once). Worked out as they
    // are visited: N tariffs make N(N - 1)/2 pairs, too many to keep.
    void forEachBreakEven(Currency currency,
                          const std::function<void(const BreakEven&)>& visit) const;

    // How many pairs forEachBreakEven visits, and the pair at a place in its
    // order worked out alone: a list of millions of pairs shows the few in
    // view.
    std::size_t breakEvenCount() const;
    BreakEven breakEven(Currency currency, std::size_t place) const;

private:
    struct Ranking {
        std::array<std::optional<std::size_t>, kLevels> cheapest{};
        std::vector<CheapestRange> ranges;
    };

    const Ranking& inCurrency(Currency currency) const {
        return m_rankings[static_cast<std::size_t>(currency)];
    }
    void rank(Currency currency);

    UsageProfile m_profile;
    std::vector<ComparedTariff> m_tariffs;
    std::vector<std::size_t> m_taking; // the tariffs that take part, in order
    std::array<int, kLevels> m_levels{};
    std::array<Ranking, 2> m_rankings; // by Currency
};

} // namespace tariff
