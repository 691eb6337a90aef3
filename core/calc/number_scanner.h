#pragma once

#include "core/calc/extended.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tariff {

// Reads a number text: optional spaces, sign, digits, decimal separator and
// digits, exponent, spaces, and nothing else. The digits build one integer in
// extended precision, which a power of ten then scales. Never reads past the
// end of the view (it need not be terminated and may hold NUL bytes).
class NumberScanner {
public:
    NumberScanner(std::string_view text, char decimalSeparator);

    // The value, or nothing when the text has another form or the value is
    // not finite.
    std::optional<Extended> scan();

private:
    bool atDigit() const;
    int takeDigit();
    bool accept(char c);
    void skipSpaces();
    bool scanDigits(long long* count);
    long long scanExponent();

    std::string_view m_text;
    char m_separator;
    std::size_t m_pos = 0;
    Extended m_mantissa = 0.0L;
};

} // namespace tariff
