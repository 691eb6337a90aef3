#pragma once

#include "core/calc/cost_model.h"
#include "core/calc/real48.h"
#include "core/calc/tariff_params.h"
#include "core/compare/currency.h"
#include "core/results/result_table.h"
#include "core/tariff_file/call_terms.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace tariff {

// A tariff to compare: its name, the 13 values as the window's fields
// would read them, and the terms a log of real calls is priced by.
struct NamedTariff {
    // A constructor rather than an aggregate, so the many "{name, params}"
    // of tariffs without call terms stay as they are.
    NamedTariff() = default;
    NamedTariff(std::string tariffName, const TariffParameters& values,
                const CallTerms& callTerms = {})
        : name(std::move(tariffName)), params(values), terms(callTerms) {}

    std::string name; // UTF-8
    TariffParameters params;
    CallTerms terms;
    // Its look on the comparison's chart (tariff_look.h), kept for its life
    // in a comparison; none until a comparison gives it one.
    std::optional<std::size_t> look;
};

// One tariff's part of a comparison: its costs at the table's levels as the
// window's table has them, and its cost line. A failed calculation keeps the
// rows done before it, as the window's table does, and its message (without
// the full stop the error box adds). Only the numbers are kept, the texts
// are made when shown by the table's own rule: a comparison may hold a
// hundred thousand tariffs.
class ComparedTariff {
public:
    static constexpr int kLevels = ResultTable::kLevels;

    // Calculates the levels (the talk times of the table's rows) as
    // ResultTable::calculate does; a calculation error is kept, not thrown.
    ComparedTariff(const NamedTariff& tariff, const std::array<int, kLevels>& levels);

    const std::string& name() const { return m_name; }
    const TariffParameters& params() const { return m_params; }
    const std::optional<std::size_t>& look() const { return m_look; }
    const std::optional<std::string>& error() const { return m_error; }

    // A failed tariff takes no part in the cheapest, the ranges and the
    // break-even talk times.
    bool takesPart() const { return !m_error.has_value(); }

    // How many levels, from the first, have a cost in the currency: all
    // unless the calculation failed. A failure in the ruble product of a row
    // comes after that row's dollars, which are kept.
    int rowsDone(Currency currency) const {
        return currency == Currency::usd ? m_dollarRows : m_rubleRows;
    }

    // The cost at a level (an index into the levels) below rowsDone: the kept
    // dollars, or the rubles the table shows, their extended product with
    // the rate.
    Extended cost(std::size_t level, Currency currency) const;

    // The table's text of that cost; "" for a level not reached.
    std::string cellText(std::size_t level, Currency currency, char decimalSeparator) const;

    // The straight line the costs lie on (within the cost model's rounding);
    // in rubles the dollar line times the rate.
    CostLine line(Currency currency) const;

    // The exact dollar cost by the cost model, the figure the table rounds,
    // at any talk time (minutes stored as Real48 first, as the table stores
    // its levels). Throws MathError as the cost model does.
    Real48 exactCost(Extended minutes) const;

private:
    Real48 dollars(std::size_t level) const { return Real48::fromBytes(m_dollars[level]); }

    std::string m_name;
    TariffParameters m_params;
    std::optional<std::size_t> m_look;
    std::optional<std::string> m_error;
    CostLine m_line; // dollars
    int m_dollarRows = 0;
    int m_rubleRows = 0;
    // Six bytes each, Real48's own layout, where its extended value takes sixteen.
    std::array<Real48::Bytes, kLevels> m_dollars{};
};

} // namespace tariff
