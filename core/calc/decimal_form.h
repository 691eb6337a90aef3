#pragma once

#include "core/calc/extended.h"

#include <array>
#include <string_view>

namespace tariff {

// The magnitude of a finite non-zero value as 0.d1d2...dn x 10^exponent,
// starting from its 18 significant digits (nearest, ties to even). The
// digits are kept as characters '0'..'9'.
class DecimalForm {
public:
    static constexpr int kDigits = 18;

    explicit DecimalForm(Extended value);

    // Keeps the first `count` digits, rounding half away from zero on the
    // next one; a carry out of d1 leaves the single digit 1 and raises the
    // exponent. A negative count keeps nothing.
    void roundTo(int count);

    void dropTrailingZeros();

    std::string_view digits() const { return {m_digits.data(), m_count}; }
    int exponent() const { return m_exponent; }

private:
    // A fixed buffer: a table of costs makes hundreds of these at a time.
    std::array<char, kDigits> m_digits{};
    std::size_t m_count = 0;
    int m_exponent = 0;
};

} // namespace tariff
