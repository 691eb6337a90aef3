#include "calc/number_text.h"

#include "calc/decimal_form.h"
#include "calc/error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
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
char digitAt(const std::string& digits, int index) {
    return index >= 0 && index < static_cast<int>(digits.size())
               ? digits[static_cast<std::size_t>(index)]
               : '0';
}

// Powers up to 10^27 are exact in 64 bits of significand.
constexpr std::array<Extended, 28> kExactPowers = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                                   1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                                   1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                                   1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// Anything past 10^4932 is beyond the extended range; this bounds the text.
constexpr long long kPowerCap = 5000;

// Beyond 10^27 the extended value nearest to 10^n: glibc's strtold rounds
// correctly (to infinity past the range).
Extended powerOfTen(long long n) {
    if (n < static_cast<long long>(kExactPowers.size())) {
        return kExactPowers[static_cast<std::size_t>(n)];
    }
    const std::string text = "1e" + std::to_string(std::min(n, kPowerCap));
    return std::strtold(text.c_str(), nullptr);
}

// Reads the text by the conversion's grammar; never past its end.
class NumberScanner {
  public:
    NumberScanner(std::string_view text, char decimalSeparator)
        : m_text(text), m_separator(decimalSeparator) {}

    std::optional<Extended> scan() {
        skipSpaces();
        const bool negative = accept('-');
        if (!negative) {
            accept('+');
        }
        bool hasDigits = scanDigits(nullptr);
        long long decimals = 0;
        if (accept(m_separator)) {
            hasDigits = true; // a lone separator reads as 0
            scanDigits(&decimals);
        }
        if (!hasDigits) {
            return std::nullopt;
        }
        long long exponent = 0;
        if (accept('E') || accept('e')) {
            exponent = scanExponent();
        }
        skipSpaces();
        if (m_pos != m_text.size()) {
            return std::nullopt;
        }
        Extended result = 0.0L;
        if (m_mantissa != 0) {
            const long long scale = decimals - exponent;
            result = scale >= 0 ? m_mantissa / powerOfTen(scale) : m_mantissa * powerOfTen(-scale);
        }
        if (!std::isfinite(result)) {
            return std::nullopt;
        }
        return negative ? -result : result;
    }

  private:
    bool atDigit() const {
        return m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9';
    }

    int takeDigit() { return m_text[m_pos++] - '0'; }

    bool accept(char c) {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    void skipSpaces() {
        while (accept(' ')) {
        }
    }

    // All digits build one integer, each step a rounded extended operation.
    bool scanDigits(long long* count) {
        bool any = false;
        while (atDigit()) {
            m_mantissa = m_mantissa * 10 + takeDigit();
            if (count != nullptr) {
                ++*count;
            }
            any = true;
        }
        return any;
    }

    long long scanExponent() {
        const bool negative = accept('-');
        if (!negative) {
            accept('+');
        }
        long long exponent = 0;
        while (atDigit()) {
            exponent = std::min(exponent * 10 + takeDigit(), kPowerCap);
        }
        return negative ? -exponent : exponent;
    }

    std::string_view m_text;
    char m_separator;
    std::size_t m_pos = 0;
    Extended m_mantissa = 0.0L;
};

} // namespace

std::string integerText(long long value) {
    return std::to_string(value);
}

std::string patternText(Extended value, NumberPattern pattern, char decimalSeparator) {
    if (auto special = specialText(value)) {
        return *special;
    }
    std::string digits; // none for 0 and denormals
    int exponent = 0;
    bool nonZero = false;
    if (std::fpclassify(value) == FP_NORMAL) {
        DecimalForm form(value);
        form.roundTo(form.exponent() + pattern.decimals);
        if (!form.digits().empty() && form.exponent() > DecimalForm::kDigits) {
            return generalText(value, 15, decimalSeparator);
        }
        digits = form.digits();
        exponent = form.exponent();
        nonZero = form.hasNonZeroDigit();
    }

    std::string text;
    if (std::signbit(value) && nonZero) {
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
    const std::string& digits = form.digits();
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
