#include "core/settings/stored_value.h"

#include "core/calc/number_text.h"

namespace tariff {

namespace {

constexpr int kStoredPrecision = 18;

} // namespace

std::string storedValueText(Extended value, char decimalSeparator) {
    return generalText(value, kStoredPrecision, decimalSeparator);
}

} // namespace tariff
