#include "core/calc/number_scanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tariff {

namespace {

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

} // namespace

NumberScanner::NumberScanner(std::string_view text, char decimalSeparator)
    : m_text(text), m_separator(decimalSeparator) {}

std::optional<Extended> NumberScanner::scan() {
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

bool NumberScanner::atDigit() const {
    return m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9';
}

int NumberScanner::takeDigit() {
    return m_text[m_pos++] - '0';
}

bool NumberScanner::accept(char c) {
    if (m_pos < m_text.size() && m_text[m_pos] == c) {
        ++m_pos;
        return true;
    }
    return false;
}

void NumberScanner::skipSpaces() {
    while (accept(' ')) {
    }
}

// All digits build one integer, each step a rounded extended operation.
// Steps that cannot change it are left out, so long runs of zeros in front
// and the digits after an overflow cost no arithmetic: 0 * 10 + 0 is 0, and
// infinity stays infinity.
bool NumberScanner::scanDigits(long long* count) {
    bool any = false;
    while (atDigit()) {
        const int digit = takeDigit();
        if ((m_mantissa != 0 || digit != 0) && !std::isinf(m_mantissa)) {
            m_mantissa = m_mantissa * 10 + digit;
        }
        if (count != nullptr) {
            ++*count;
        }
        any = true;
    }
    return any;
}

long long NumberScanner::scanExponent() {
    const bool negative = accept('-');
    if (!negative) {
        accept('+');
    }
    // Capped beyond any count of decimals the text can hold, so that the
    // decimals less the exponent still lands on the right side of the range.
    const long long cap = kPowerCap + static_cast<long long>(m_text.size());
    long long exponent = 0;
    while (atDigit()) {
        exponent = std::min(exponent * 10 + takeDigit(), cap);
    }
    return negative ? -exponent : exponent;
}

} // namespace tariff
