#include "core/compare/tariff_comparison.h"

#include <memory>

namespace tariff {

TariffComparison::TariffComparison(std::span<const NamedTariff> tariffs,
                                   const UsageProfile& profile)
    : m_profile(profile), m_levels(ResultTable::levels()) {
    m_tariffs.reserve(tariffs.size());
    for (const NamedTariff& tariff : tariffs)
        m_tariffs.emplace_back(tariff, m_levels, m_profile);
    rank(Currency::usd);
    rank(Currency::rub);
}

void TariffComparison::setTariff(std::size_t index, const NamedTariff& tariff) {
    m_tariffs.at(index) = ComparedTariff(tariff, m_levels, m_profile);
    rank(Currency::usd);
    rank(Currency::rub);
}

void TariffComparison::rank(Currency currency) {
    Ranking& ranking = m_rankings[static_cast<std::size_t>(currency)];
    ranking = {};
    m_taking.clear();
    for (std::size_t i = 0; i < m_tariffs.size(); ++i)
        if (m_tariffs[i].takesPart())
            m_taking.push_back(i);

    // Tariff by tariff, each one's levels in a row.
    std::array<Extended, kLevels> lowest{};
    for (std::size_t i = 0; i < m_tariffs.size(); ++i) {
        if (!m_tariffs[i].takesPart())
            continue;
        for (std::size_t level = 0; level < lowest.size(); ++level) {
            const Extended cost = m_tariffs[i].cost(level, currency);
            if (!ranking.cheapest[level] || cost < lowest[level]) {
                ranking.cheapest[level] = i;
                lowest[level] = cost;
            }
        }
    }

    std::vector<CostPieces> costs;
    costs.reserve(m_tariffs.size());
    auto flags = std::make_unique<bool[]>(m_tariffs.size());
    for (std::size_t i = 0; i < m_tariffs.size(); ++i) {
        costs.push_back(m_tariffs[i].pieces(currency));
        flags[i] = m_tariffs[i].takesPart();
    }
    ranking.ranges = cheapestRanges(costs, std::span<const bool>(flags.get(), m_tariffs.size()));
}

void TariffComparison::forEachBreakEven(Currency currency,
                                        const std::function<void(const BreakEven&)>& visit) const {
    std::vector<CostPieces> costs;
    costs.reserve(m_taking.size());
    for (std::size_t i : m_taking)
        costs.push_back(m_tariffs[i].pieces(currency));
    for (std::size_t a = 0; a < m_taking.size(); ++a)
        for (std::size_t b = a + 1; b < m_taking.size(); ++b)
            visit({m_taking[a], m_taking[b], breakEvenMinutes(costs[a], costs[b])});
}

std::size_t TariffComparison::breakEvenCount() const {
    const std::size_t n = m_taking.size();
    return n < 2 ? 0 : n * (n - 1) / 2;
}

BreakEven TariffComparison::breakEven(Currency currency, std::size_t place) const {
    // The pairs of the a-th tariff come after those of the a before it:
    // sum over i < a of (n - 1 - i).
    const std::size_t n = m_taking.size();
    const auto before = [n](std::size_t a) { return a * (n - 1) - a * (a - 1) / 2; };
    std::size_t low = 0;
    std::size_t high = n - 1; // before(low) <= place < before(high)
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        (before(middle) <= place ? low : high) = middle;
    }
    const std::size_t first = m_taking[low];
    const std::size_t second = m_taking[low + 1 + (place - before(low))];
    return {
        first, second,
        breakEvenMinutes(m_tariffs[first].pieces(currency), m_tariffs[second].pieces(currency))};
}

} // namespace tariff
