#include "results/cost_text.h"

#include "calc/checked_math.h"
#include "calc/number_text.h"

namespace tariff {

std::string costText(Extended cost, char decimalSeparator) {
    return patternText(cost, NumberPattern::required(1), decimalSeparator);
}

Extended rubleCost(Real48 dollars, Extended exchangeRate) {
    return mul(dollars.value(), exchangeRate);
}

} // namespace tariff
