/*
 * Keeps the grid's texts beside the numbers they are made from. fillHeadings has to run before
 * calculate, which takes its minutes from m_minutes, all zero until then. Both write through
 * setCell, whose checked indexes throw std::out_of_range outside the grid.
 */
#include "core/results/result_table.h"

#include "core/calc/cost_model.h"
#include "core/calc/number_text.h"
#include "core/results/cost_text.h"

#include <utility>

namespace tariff {

const std::string& ResultTable::cell(int column, int row) const {
    return m_cells.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row));
}

void ResultTable::setCell(int column, int row, std::string text) {
    m_cells.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row)) =
        std::move(text);
}

const std::string& ResultTable::heading(int column) {
    static const std::array<std::string, kColumns> headings{"Мин./мес.", "USD/мес.", "руб./мес."};
    return headings.at(static_cast<std::size_t>(column));
}

std::string ResultTable::levelText(std::size_t level) {
    return integerText(levels().at(level));
}

void ResultTable::fillHeadings() {
    m_minutes = levels();
    for (int column = 0; column < kColumns; ++column)
        setCell(column, 0, heading(column));
    for (int row = 1; row <= kLevels; ++row)
        setCell(0, row, levelText(static_cast<std::size_t>(row - 1)));
}

// Each row is finished before the next begins, so an error leaves the rows
// already done with new texts and the rest as they were.
void ResultTable::calculate(const TariffParameters& params, char decimalSeparator) {
    for (int i = 1; i <= kLevels; ++i) {
        // Row 0 holds the headings, so row i shows level i - 1: row 1 is 10 minutes, row 100 is
        // 1000.
        const auto level = static_cast<std::size_t>(i - 1);
        const Real48 minutes = Real48::store(m_minutes[level]);
        m_costUsd[level] = monthlyCost(minutes, params);
        setCell(1, i, costText(m_costUsd[level].value(), decimalSeparator));
        // The rubles come from the stored dollar cost, not from its rounded text, so the
        // one-decimal rounding is not carried over.
        setCell(2, i, costText(rubleCost(m_costUsd[level], params.exchangeRate), decimalSeparator));
    }
}

} // namespace tariff
