#include "core/formats/levels_table_text.h"

#include "core/formats/safe_text.h"
#include "core/results/result_table.h"
#include "core/results/text_columns.h"

#include <algorithm>

namespace tariff {

namespace {

// The calculator's report puts each cell in 11 characters; a longer name
// widens its column.
constexpr std::size_t kColumnWidth = 11;

std::string withoutTrailingSpaces(std::string line) {
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

} // namespace

LevelsTableText::LevelsTableText(const TariffComparison& comparison, Currency currency,
                                 char decimalSeparator)
    : m_comparison(comparison), m_currency(currency), m_decimalSeparator(decimalSeparator) {
    const auto& tariffs = comparison.tariffs();
    m_names.reserve(tariffs.size());
    m_widths.reserve(tariffs.size());
    for (const ComparedTariff& tariff : tariffs) {
        m_names.push_back(visibleText(tariff.name()));
        m_widths.push_back(std::max(kColumnWidth, characterCount(m_names.back())));
    }
}

std::string LevelsTableText::title(Currency currency) {
    return "Стоимость, " + ResultTable::heading(resultColumn(currency)) +
           " (* — самый дешёвый тариф)";
}

std::size_t LevelsTableText::minutesWidth() {
    return kColumnWidth;
}

std::string LevelsTableText::heading(std::size_t first, std::size_t last) const {
    std::string line = rightAligned(ResultTable::heading(0), kColumnWidth);
    for (std::size_t t = first; t < last; ++t)
        line += ' ' + rightAligned(m_names[t], m_widths[t]);
    return withoutTrailingSpaces(std::move(line));
}

std::string LevelsTableText::row(std::size_t level, std::size_t first, std::size_t last) const {
    const auto& tariffs = m_comparison.tariffs();
    const auto cheapest = m_comparison.cheapest(m_currency)[level];
    std::string line = rightAligned(ResultTable::levelText(level), kColumnWidth);
    for (std::size_t t = first; t < last; ++t) {
        line += ' ';
        line += rightAligned(tariffs[t].cellText(level, m_currency, m_decimalSeparator),
                             m_widths[t] - 1);
        line += cheapest == t ? '*' : ' ';
    }
    return withoutTrailingSpaces(std::move(line));
}

} // namespace tariff
