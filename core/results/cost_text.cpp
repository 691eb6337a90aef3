#include "core/results/cost_text.h"

#include "core/calc/number_text.h"

namespace tariff {

std::string costText(Extended cost, char decimalSeparator) {
    return patternText(cost, NumberPattern::required(1), decimalSeparator);
}

} // namespace tariff
