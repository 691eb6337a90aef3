#include "core/calc/number_text.h"

#include "core/calc/decimal_form.h"
#include "core/calc/error.h"
#include "core/calc/number_scanner.h"

#include <cmath>
#include <optional>

namespace tariff {

namespace {

// Cannot come from the program's own values, but must not crash.
std::optional<std::string> specialText(Extended value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    return std::nullopt;
}

// Digit `index` (0-based) of the form, '0' outside the kept digits.
char digitAt(std::string_view digits, int index) {
    return index >= 0 && index < static_cast<int>(digits.size())
               ? digits[static_cast<std::size_t>(index)]
               : '0';
}

} // namespace

std::string integerText(long long value) {
    return std::to_string(value);
}

std::string patternText(Extended value, NumberPattern pattern, char decimalSeparator) {
    if (auto special = specialText(value)) {
        return *special;
    }
    std::optional<DecimalForm> form; // none for 0 and denormals
    std::string_view digits;
    int exponent = 0;
    if (std::fpclassify(value) == FP_NORMAL) {
        form.emplace(value);
        form->roundTo(form->exponent() + pattern.decimals);
        if (!form->digits().empty() && form->exponent() > DecimalForm::kDigits) {
            return generalText(value, 15, decimalSeparator);
        }
        digits = form->digits();
        exponent = form->exponent();
    }

    std::string text;
    // Kept digits always begin with a non-zero one: none kept is a zero.
    if (std::signbit(value) && !digits.empty()) {
        text += '-';
    }
    if (exponent <= 0 || digits.empty()) {
        text += '0';
    } else {
        for (int i = 0; i < exponent; ++i) {
            text += digitAt(digits, i);
        }
    }
    std::string decimals;
    for (int i = 0; i < pattern.decimals; ++i) {
        decimals += digitAt(digits, exponent + i);
    }
    if (pattern.optionalDecimals) {
        decimals.erase(decimals.find_last_not_of('0') + 1);
    }
    if (!decimals.empty()) {
        text += decimalSeparator;
        text += decimals;
    }
    return text;
}

std::string generalText(Extended value, int precision, char decimalSeparator) {
    if (auto special = specialText(value)) {
        return *special;
    }
    if (value == 0) {
        return "0";
    }
    DecimalForm form(value);
    form.roundTo(precision);
    form.dropTrailingZeros();
    const std::string_view digits = form.digits();
    const int exponent = form.exponent();
    const int count = static_cast<int>(digits.size());

    std::string text = std::signbit(value) ? "-" : "";
    if (exponent >= -3 && exponent <= precision) {
        if (exponent <= 0) {
            text += '0';
            text += decimalSeparator;
            text.append(static_cast<std::size_t>(-exponent), '0');
            text += digits;
        } else {
            for (int i = 0; i < exponent; ++i) {
                text += digitAt(digits, i);
            }
            if (count > exponent) {
                text += decimalSeparator;
                text += digits.substr(static_cast<std::size_t>(exponent));
            }
        }
    } else {
        text += digits.front();
        if (count > 1) {
            text += decimalSeparator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(exponent - 1); // "-" only, never "+"
    }
    return text;
}

Extended textToNumber(std::string_view text, char decimalSeparator) {
    if (auto value = NumberScanner(text, decimalSeparator).scan()) {
        return *value;
    }
    throw ConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

} // namespace tariff
