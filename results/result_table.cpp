#include "results/result_table.h"

#include "calc/cost_model.h"
#include "calc/number_text.h"
#include "results/cost_text.h"

#include <utility>

namespace tariff {

const std::string& ResultTable::cell(int column, int row) const {
    return m_cells.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row));
}

void ResultTable::setCell(int column, int row, std::string text) {
    m_cells.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row)) =
        std::move(text);
}

void ResultTable::fillHeadings() {
    for (int i = 1; i <= kLevels; ++i)
        m_minutes[static_cast<std::size_t>(i - 1)] = 10 * i;
    setCell(0, 0, "Мин./мес.");
    setCell(1, 0, "USD/мес.");
    setCell(2, 0, "руб./мес.");
    for (int i = 1; i <= kLevels; ++i)
        setCell(0, i, integerText(m_minutes[static_cast<std::size_t>(i - 1)]));
}

// Each row is finished before the next begins, so an error leaves the rows
// already done with new texts and the rest as they were.
void ResultTable::calculate(const TariffParameters& params, char decimalSeparator) {
    for (int i = 1; i <= kLevels; ++i) {
        const auto level = static_cast<std::size_t>(i - 1);
        const Real48 minutes = Real48::store(m_minutes[level]);
        m_costUsd[level] = monthlyCost(minutes, params);
        setCell(1, i, costText(m_costUsd[level].value(), decimalSeparator));
        setCell(2, i, costText(rubleCost(m_costUsd[level], params.exchangeRate), decimalSeparator));
    }
}

} // namespace tariff
