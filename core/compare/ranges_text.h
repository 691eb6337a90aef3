#pragma once

#include "core/compare/tariff_comparison.h"

#include <cstddef>
#include <span>
#include <string>

namespace tariff {

// The cheapest ranges in the currency in words, UTF-8: "0–143,2 мин: A; от
// 143,2 мин: B", minutes with one decimal. "" when no tariff takes part.
std::string cheapestRangesText(const TariffComparison& comparison, Currency currency,
                               char decimalSeparator);

// The same with each tariff called by its entry in names (one per tariff of
// the comparison, in its order), such as a long name shortened to fit.
std::string cheapestRangesText(const TariffComparison& comparison, Currency currency,
                               char decimalSeparator, std::span<const std::string> names);

// "A — B: 143,2 мин", or "A — B: не пересекаются" for costs that never
// meet: one pair's break-even talk times, "A — B: 120,0 мин; 480,0 мин" for
// a pair that meets more than once, each tariff called by its entry in names
// (one per tariff of the comparison, in its order).
std::string breakEvenText(const BreakEven& pair, std::span<const std::string> names,
                          char decimalSeparator);

// "A — B: 480,0 мин": the pair's crossing at a place (< pair.minutes.size())
// alone, as the lists that give each crossing a line of its own show it.
std::string crossingText(const BreakEven& pair, std::size_t crossing,
                         std::span<const std::string> names, char decimalSeparator);

// "143,2": the minutes as the ranges and the chart's marks show them.
std::string minutesText(Extended minutes, char decimalSeparator);

} // namespace tariff
