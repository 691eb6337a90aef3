#pragma once

#include "core/calc/extended.h"
#include "core/compare/currency.h"
#include "core/usage/priced_tariff.h"

#include <cstddef>
#include <optional>
#include <span>

namespace tariff {

// What the tariffs priced by billing month (PricedTariff::months) say month
// by month. A tariff in error, or without months, takes no part.

// The cheapest of a month in the currency, the first on a tie.
std::optional<std::size_t> cheapestInMonth(std::span<const PricedTariff> tariffs, std::size_t month,
                                           Currency currency);

// "Cheapest in N of M months": of the cheapest by the mean.
struct MonthsWon {
    std::size_t tariff = 0;
    std::size_t months = 0;
    std::size_t of = 0;
};
std::optional<MonthsWon> cheapestInMonths(std::span<const PricedTariff> tariffs, Currency currency);

// What the cheapest by the mean saves in a year against the next best: 12 ×
// the smallest and 12 × the largest of the monthly differences (next best
// less cheapest; negative in a month the next best was cheaper).
struct SavingRange {
    Extended least = 0;
    Extended most = 0;
};
std::optional<SavingRange> yearlySaving(std::span<const PricedTariff> tariffs, Currency currency);

} // namespace tariff
