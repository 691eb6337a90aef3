#include "core/compare/compared_tariff.h"

#include "core/calc/cost_model.h"
#include "core/calc/error.h"
#include "core/results/cost_text.h"

namespace tariff {

// The steps of ResultTable::calculate without its texts, row by row, so a
// failure leaves the same rows done.
ComparedTariff::ComparedTariff(const NamedTariff& tariff, const std::array<int, kLevels>& levels)
    : m_name(tariff.name), m_params(tariff.params), m_look(tariff.look),
      m_line(costLine(tariff.params)) {
    try {
        for (std::size_t level = 0; level < levels.size(); ++level) {
            const Real48 dollars = monthlyCost(Real48::store(levels[level]), m_params);
            m_dollars[level] = dollars.toBytes();
            ++m_dollarRows;
            static_cast<void>(rubleCost(dollars, m_params.exchangeRate)); // may overflow
            ++m_rubleRows;
        }
    } catch (const Error& error) {
        m_error = error.message();
    }
}

Extended ComparedTariff::cost(std::size_t level, Currency currency) const {
    const Real48 usd = dollars(level);
    return currency == Currency::usd ? usd.value() : rubleCost(usd, m_params.exchangeRate);
}

std::string ComparedTariff::cellText(std::size_t level, Currency currency,
                                     char decimalSeparator) const {
    if (level >= static_cast<std::size_t>(rowsDone(currency)))
        return {};
    return costText(cost(level, currency), decimalSeparator);
}

CostLine ComparedTariff::line(Currency currency) const {
    return currency == Currency::usd ? m_line : rubleLine(m_line, m_params.exchangeRate);
}

Real48 ComparedTariff::exactCost(Extended minutes) const {
    return monthlyCost(Real48::store(minutes), m_params);
}

} // namespace tariff
