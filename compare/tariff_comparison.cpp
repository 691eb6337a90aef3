#include "compare/tariff_comparison.h"

#include "calc/error.h"

#include <memory>

namespace tariff {

namespace {

ComparedTariff compared(const NamedTariff& tariff, char decimalSeparator) {
    ComparedTariff result;
    result.name = tariff.name;
    result.params = tariff.params;
    result.line = costLine(tariff.params);
    result.table.fillHeadings();
    try {
        result.table.calculate(tariff.params, decimalSeparator);
    } catch (const Error& error) {
        result.error = error.message();
    }
    // The table keeps the rows done before a failure; a row counts as done
    // with both its texts.
    while (result.rowsDone < ResultTable::kLevels &&
           !result.table.cell(2, result.rowsDone + 1).empty())
        ++result.rowsDone;
    return result;
}

} // namespace

TariffComparison::TariffComparison(std::span<const NamedTariff> tariffs, char decimalSeparator) {
    m_tariffs.reserve(tariffs.size());
    for (const NamedTariff& tariff : tariffs)
        m_tariffs.push_back(compared(tariff, decimalSeparator));

    ResultTable headings;
    headings.fillHeadings();
    m_levels = headings.minutes();

    std::vector<std::size_t> taking;
    for (std::size_t i = 0; i < m_tariffs.size(); ++i)
        if (m_tariffs[i].takesPart())
            taking.push_back(i);

    for (std::size_t level = 0; level < m_levels.size(); ++level) {
        std::optional<std::size_t> best;
        for (std::size_t i : taking) {
            const Extended cost = m_tariffs[i].table.costUsd()[level].value();
            if (!best || cost < m_tariffs[*best].table.costUsd()[level].value())
                best = i;
        }
        m_cheapest[level] = best;
    }

    std::vector<CostLine> lines;
    lines.reserve(m_tariffs.size());
    auto flags = std::make_unique<bool[]>(m_tariffs.size());
    for (std::size_t i = 0; i < m_tariffs.size(); ++i) {
        lines.push_back(m_tariffs[i].line);
        flags[i] = m_tariffs[i].takesPart();
    }
    m_ranges = cheapestRanges(lines, std::span<const bool>(flags.get(), m_tariffs.size()));

    m_breakEvens.reserve(taking.size() * (taking.size() - (taking.empty() ? 0 : 1)) / 2);
    for (std::size_t a = 0; a < taking.size(); ++a)
        for (std::size_t b = a + 1; b < taking.size(); ++b)
            m_breakEvens.push_back(
                {taking[a], taking[b],
                 breakEvenMinutes(m_tariffs[taking[a]].line, m_tariffs[taking[b]].line)});
}

} // namespace tariff
