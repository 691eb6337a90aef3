#pragma once

#include "core/compare/currency.h"
#include "core/compare/tariff_comparison.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tariff {

// The levels table of the comparison's text format, a line at a time: the
// levels down and the tariffs across, each column right-aligned in a
// fixed width (a character a cell of a fixed-width font), the cheapest at
// each level marked "*". A line may hold only some of the tariffs, so that a
// printout can split a table too wide for its page; the minutes' column
// starts every line and "*" still marks the cheapest of all tariffs.
class LevelsTableText {
public:
    LevelsTableText(const TariffComparison& comparison, Currency currency, char decimalSeparator);

    // "Стоимость, USD/мес. (* — самый дешёвый тариф)"
    static std::string title(Currency currency);

    std::size_t tariffCount() const { return m_names.size(); }
    // Characters of the minutes' column, and of a tariff's with the space
    // before it.
    static std::size_t minutesWidth();
    std::size_t columnWidth(std::size_t tariff) const { return 1 + m_widths[tariff]; }

    // The tariffs [first, last)'s heading and line of a level, without
    // trailing spaces.
    std::string heading(std::size_t first, std::size_t last) const;
    std::string row(std::size_t level, std::size_t first, std::size_t last) const;

private:
    const TariffComparison& m_comparison;
    Currency m_currency;
    char m_decimalSeparator;
    std::vector<std::string> m_names; // as shown, so the columns line up
    std::vector<std::size_t> m_widths;
};

} // namespace tariff
