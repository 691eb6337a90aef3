#pragma once

#include "compare/tariff_comparison.h"

#include <string>

namespace tariff {

// The cheapest ranges in the currency in words, UTF-8: "0–143,2 мин: A; от
// 143,2 мин: B", minutes with one decimal. "" when no tariff takes part.
std::string cheapestRangesText(const TariffComparison& comparison, Currency currency,
                               char decimalSeparator);

// "143,2": the minutes as the ranges and the chart's marks show them.
std::string minutesText(Extended minutes, char decimalSeparator);

} // namespace tariff
