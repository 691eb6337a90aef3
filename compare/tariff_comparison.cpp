#include "compare/tariff_comparison.h"

#include <memory>

namespace tariff {

TariffComparison::TariffComparison(std::span<const NamedTariff> tariffs)
    : m_levels(ResultTable::levels()) {
    m_tariffs.reserve(tariffs.size());
    for (const NamedTariff& tariff : tariffs)
        m_tariffs.emplace_back(tariff, m_levels);
    rank(Currency::usd);
    rank(Currency::rub);
}

void TariffComparison::setTariff(std::size_t index, const NamedTariff& tariff) {
    m_tariffs.at(index) = ComparedTariff(tariff, m_levels);
    rank(Currency::usd);
    rank(Currency::rub);
}

void TariffComparison::rank(Currency currency) {
    Ranking& ranking = m_rankings[static_cast<std::size_t>(currency)];
    ranking = {};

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

    std::vector<CostLine> lines;
    lines.reserve(m_tariffs.size());
    auto flags = std::make_unique<bool[]>(m_tariffs.size());
    for (std::size_t i = 0; i < m_tariffs.size(); ++i) {
        lines.push_back(m_tariffs[i].line(currency));
        flags[i] = m_tariffs[i].takesPart();
    }
    ranking.ranges = cheapestRanges(lines, std::span<const bool>(flags.get(), m_tariffs.size()));
}

void TariffComparison::forEachBreakEven(Currency currency,
                                        const std::function<void(const BreakEven&)>& visit) const {
    std::vector<std::size_t> taking;
    std::vector<CostLine> lines;
    for (std::size_t i = 0; i < m_tariffs.size(); ++i) {
        if (m_tariffs[i].takesPart()) {
            taking.push_back(i);
            lines.push_back(m_tariffs[i].line(currency));
        }
    }
    for (std::size_t a = 0; a < taking.size(); ++a)
        for (std::size_t b = a + 1; b < taking.size(); ++b)
            visit({taking[a], taking[b], breakEvenMinutes(lines[a], lines[b])});
}

} // namespace tariff
