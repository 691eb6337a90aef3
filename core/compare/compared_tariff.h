#pragma once

#include "core/calc/cost_model.h"
#include "core/calc/cost_pieces.h"
#include "core/calc/real48.h"
#include "core/compare/currency.h"
#include "core/plan/model_terms.h"
#include "core/results/result_table.h"
#include "core/tariff/named_tariff.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tariff {

// One tariff's part of a comparison: its costs at the table's levels as the
// window's table has them, and its cost in pieces. A tariff with plan terms
// is priced by the model at a level of minutes (its package, the fee of a
// mean month, the usage profile's SMS and data); one without them exactly as
// the calculator prices it. A failed calculation keeps the
// rows done before it, as the window's table does, and its message (without
// the full stop the error box adds). Only the numbers are kept, the texts
// are made when shown by the table's own rule: a comparison may hold a
// hundred thousand tariffs.
class ComparedTariff {
public:
    static constexpr int kLevels = ResultTable::kLevels;

    // Calculates the levels (the talk times of the table's rows) as
    // ResultTable::calculate does, with the plan terms and the profile; a
    // calculation error is kept, not thrown.
    ComparedTariff(const NamedTariff& tariff, const std::array<int, kLevels>& levels,
                   const UsageProfile& profile = {});

    const std::string& name() const { return m_name; }
    const TariffParameters& params() const { return m_params; }
    const std::optional<std::size_t>& look() const { return m_look; }
    const std::optional<std::string>& error() const { return m_error; }

    // A failed tariff takes no part in the cheapest, the ranges and the
    // break-even talk times.
    bool takesPart() const { return !m_error.has_value(); }

    // The currency its prices are in (the Currency term): the cost model's
    // figures are exact in it, the other is worked out from them.
    Currency ownCurrency() const { return m_own; }

    // How many levels, from the first, have a cost in the currency: all
    // unless the calculation failed. A failure in the other currency's
    // figure of a row comes after that row's own cost, which is kept.
    int rowsDone(Currency currency) const { return currency == m_own ? m_ownRows : m_otherRows; }

    // The cost at a level (an index into the levels) below rowsDone: the kept
    // cost in the tariff's own currency, or in the other its extended product
    // with the rate (rubles of dollars) or quotient by it (dollars of rubles).
    Extended cost(std::size_t level, Currency currency) const;

    // The table's text of that cost; "" for a level not reached.
    std::string cellText(std::size_t level, Currency currency, char decimalSeparator) const;

    // The pieces the costs lie on (within the cost model's rounding); in the
    // other currency the own pieces times or divided by the rate.
    CostPieces pieces(Currency currency) const;

    // The terms it sets that the model leaves out, as they need single
    // calls; empty for most tariffs.
    const std::vector<const TariffTerm*>& leftOutOfModel() const { return m_leftOut; }

    // The exact cost by the cost model, the figure the table rounds, at any
    // talk time (minutes stored as Real48 first, as the table stores its
    // levels), in the currency as cost() gives it. Throws MathError as the
    // cost model does.
    Extended exactCost(Extended minutes, Currency currency) const;

private:
    Real48 ownCost(std::size_t level) const { return Real48::fromBytes(m_costs[level]); }
    Currency other() const { return m_own == Currency::usd ? Currency::rub : Currency::usd; }
    Extended shown(Real48 own, Currency currency) const;

    std::string m_name;
    TariffParameters m_params;
    std::optional<std::size_t> m_look;
    std::optional<std::string> m_error;
    Currency m_own = Currency::usd;
    MonthTerms m_month;  // the fee and the package, in the own currency
    CostPieces m_pieces; // in the own currency
    std::vector<const TariffTerm*> m_leftOut;
    int m_ownRows = 0;
    int m_otherRows = 0;
    // Six bytes each, Real48's own layout, where its extended value takes sixteen.
    std::array<Real48::Bytes, kLevels> m_costs{};
};

} // namespace tariff
