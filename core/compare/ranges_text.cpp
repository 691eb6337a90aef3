#include "core/compare/ranges_text.h"

#include "core/calc/number_text.h"

#include <vector>

namespace tariff {

std::string minutesText(Extended minutes, char decimalSeparator) {
    return patternText(minutes, NumberPattern::required(1), decimalSeparator);
}

namespace {

std::string pairText(const BreakEven& pair, std::span<const std::string> names) {
    return names[pair.first] + " — " + names[pair.second] + ": ";
}

} // namespace

std::string breakEvenText(const BreakEven& pair, std::span<const std::string> names,
                          char decimalSeparator) {
    std::string text = pairText(pair, names);
    if (pair.minutes.empty())
        return text + "не пересекаются";
    for (std::size_t k = 0; k < pair.minutes.size(); ++k)
        text += (k > 0 ? "; " : "") + minutesText(pair.minutes[k], decimalSeparator) + " мин";
    return text;
}

std::string crossingText(const BreakEven& pair, std::size_t crossing,
                         std::span<const std::string> names, char decimalSeparator) {
    return pairText(pair, names) + minutesText(pair.minutes[crossing], decimalSeparator) + " мин";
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
