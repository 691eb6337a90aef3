#include "core/compare/compared_tariff.h"

#include "core/calc/cost_model.h"
#include "core/calc/error.h"
#include "core/results/cost_text.h"
#include "core/tariff/tariff_terms.h"

namespace tariff {

namespace {

Currency currencyOf(const NamedTariff& tariff) {
    return tariffTerm("Currency").valueIn(tariff) == kRub ? Currency::rub : Currency::usd;
}

} // namespace

// The steps of ResultTable::calculate without its texts, row by row, so a
// failure leaves the same rows done.
ComparedTariff::ComparedTariff(const NamedTariff& tariff, const std::array<int, kLevels>& levels,
                               const UsageProfile& profile)
    : m_name(tariff.name), m_params(tariff.params), m_look(tariff.look),
      m_own(currencyOf(tariff)), m_month{tariff.params.monthlyFee, 0},
      m_pieces(costPieces(m_params, m_month)), m_leftOut(termsLeftOutOfModel(tariff)) {
    try {
        m_month = modelMonthTerms(tariff, profile);
        m_pieces = costPieces(m_params, m_month);
        for (std::size_t level = 0; level < levels.size(); ++level) {
            const Real48 own = monthlyCost(Real48::store(levels[level]), m_params, m_month);
            m_costs[level] = own.toBytes();
            ++m_ownRows;
            static_cast<void>(shown(own, other())); // may overflow or divide by 0
            ++m_otherRows;
        }
    } catch (const Error& error) {
        m_error = error.message();
    }
}

// Rubles of dollar prices are the kept dollars times the rate, as the
// calculator's table makes them; dollars of ruble prices (Currency=RUB) are
// the kept rubles divided by the rate.
Extended ComparedTariff::shown(Real48 own, Currency currency) const {
    if (currency == m_own)
        return own.value();
    return m_own == Currency::usd ? rubleCost(own, m_params.exchangeRate)
                                  : dollarCost(own, m_params.exchangeRate);
}

Extended ComparedTariff::cost(std::size_t level, Currency currency) const {
    return shown(ownCost(level), currency);
}

std::string ComparedTariff::cellText(std::size_t level, Currency currency,
                                     char decimalSeparator) const {
    if (level >= static_cast<std::size_t>(rowsDone(currency)))
        return {};
    return costText(cost(level, currency), decimalSeparator);
}

CostPieces ComparedTariff::pieces(Currency currency) const {
    if (currency == m_own)
        return m_pieces;
    if (m_own == Currency::usd)
        return piecesTimes(m_pieces, m_params.exchangeRate);
    return piecesDividedBy(m_pieces, m_params.exchangeRate);
}

Extended ComparedTariff::exactCost(Extended minutes, Currency currency) const {
    return shown(monthlyCost(Real48::store(minutes), m_params, m_month), currency);
}

} // namespace tariff
