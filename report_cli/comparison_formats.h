#pragma once

#include "compare/tariff_comparison.h"

#include <string>

namespace tariff {

enum class Currency { usd, rub };

// The comparison for standard output.

// Russian, UTF-8, LF: the levels down and the tariffs across in one
// currency with the cheapest marked "*", then the cheapest ranges in words
// and the break-even talk times.
std::string comparisonText(const TariffComparison& comparison, Currency currency,
                           char decimalSeparator);

// RFC 4180: "minutes", the tariffs' names, "cheapest"; one record per level
// with the cell texts of the currency and the cheapest tariff's name.
std::string comparisonCsv(const TariffComparison& comparison, Currency currency);

// {"levels", "tariffs": [{"name", "usd", "rub", "error"}], "cheapest",
// "ranges": [{"from", "to", "tariff"}], "breakEven": [{"first", "second",
// "minutes"}]}, minutes rounded to 0.1 as the text shows them.
std::string comparisonJson(const TariffComparison& comparison);

} // namespace tariff
