#pragma once

#include "core/calc/extended.h"

#include <optional>
#include <string>
#include <string_view>

namespace tariff::fuzz {

// A number text taken apart by its pieces (sign, digits around the
// separator, exponent), written apart from the program's scanner so that the
// two can check each other.
class NumberForm {
public:
    // Exponents beyond this only ever give 0 or an overflow.
    static constexpr long long kExponentLimit = 1'000'000'000;

    // A separator that could also be read as part of a number (a digit, a
    // sign, an exponent letter, a space) makes the form ambiguous.
    static bool unambiguousSeparator(char separator);

    // Nothing when the text is not a number text for that separator.
    static std::optional<NumberForm> read(std::string_view text, char separator);

    bool negative() const { return m_negative; }
    // Digits from the first non-zero one to the last one written.
    std::size_t significantDigits() const;
    // The written value is digits x 10^-scale.
    long long scale() const { return m_decimals - m_exponent; }

    // The conversion's own rule: the digits accumulated one by one in
    // extended, then divided by (or multiplied with) the extended power of
    // ten nearest to 10^|scale|. Nothing when that is not a finite number.
    std::optional<Extended> byOwnRule() const;

    // The decimal value rounded once to extended, by the C library.
    Extended correctlyRounded() const;

private:
    bool m_negative = false;
    std::string m_digits; // before and after the separator, run together
    long long m_decimals = 0;
    long long m_exponent = 0;
};

// The extended value nearest to 10^n (n >= 0); infinity past the range.
Extended nearestPowerOfTen(long long n);

} // namespace tariff::fuzz
