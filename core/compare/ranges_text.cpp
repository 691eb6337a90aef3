#include "core/compare/ranges_text.h"

#include "core/calc/number_text.h"

#include <vector>

namespace tariff {

std::string minutesText(Extended minutes, char decimalSeparator) {
    return patternText(minutes, NumberPattern::required(1), decimalSeparator);
}

std::string breakEvenText(const BreakEven& pair, std::span<const std::string> names,
                          char decimalSeparator) {
    std::string text = names[pair.first] + " — " + names[pair.second] + ": ";
    if (pair.minutes)
        return text + minutesText(*pair.minutes, decimalSeparator) + " мин";
    return text + "не пересекаются";
}

std::string cheapestRangesText(const TariffComparison& comparison, Currency currency,
                               char decimalSeparator) {
    std::vector<std::string> names;
    names.reserve(comparison.tariffs().size());
    for (const ComparedTariff& tariff : comparison.tariffs())
        names.push_back(tariff.name());
    return cheapestRangesText(comparison, currency, decimalSeparator, names);
}

std::string cheapestRangesText(const TariffComparison& comparison, Currency currency,
                               char decimalSeparator, std::span<const std::string> names) {
    std::string text;
    const auto& ranges = comparison.ranges(currency);
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        const CheapestRange& range = ranges[k];
        if (k > 0)
            text += "; ";
        const std::string from = k == 0 ? "0" : minutesText(range.from, decimalSeparator);
        if (range.to)
            text += from + "–" + minutesText(*range.to, decimalSeparator);
        else
            text += "от " + from;
        text += " мин: " + names[range.tariff];
    }
    return text;
}

} // namespace tariff
