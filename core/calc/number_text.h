#pragma once

#include "core/calc/extended.h"

#include <string>
#include <string_view>

namespace tariff {

// "0", "0.0", "0.0000" (required decimals) and "0.#", "0.####" (optional).
struct NumberPattern {
    int decimals = 0;
    bool optionalDecimals = false;

    static constexpr NumberPattern required(int d) { return {d, false}; }
    static constexpr NumberPattern optional(int d) { return {d, true}; }
    friend bool operator==(const NumberPattern&, const NumberPattern&) = default;
};

std::string integerText(long long value);

// Rounds half away from zero on the value's 18-digit decimal form. From
// 10^18 on the general text with precision 15 is used instead.
std::string patternText(Extended value, NumberPattern pattern, char decimalSeparator);

// precision is 18 (settings file) or 15 (huge values in pattern text).
std::string generalText(Extended value, int precision, char decimalSeparator);

// Digits accumulated in extended, then scaled by a power of ten. Throws
// ConvertError "'<text>' is not a valid floating point value".
Extended textToNumber(std::string_view text, char decimalSeparator);

} // namespace tariff
