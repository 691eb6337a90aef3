#include "core/calc/decimal_form.h"

#include <cstdio>
#include <cstdlib>

namespace tariff {

DecimalForm::DecimalForm(Extended value) {
    // glibc converts the binary value exactly and rounds to nearest, ties to
    // even. The decimal point it writes follows the C locale of the process,
    // so only the digits and the exponent are read back.
    char text[64];
    std::snprintf(text, sizeof text, "%.*Le", kDigits - 1, value);
    const char* p = text;
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && m_count < m_digits.size()) {
            m_digits[m_count++] = *p;
        }
    }
    // d1.d2...e<n> is 0.d1d2... x 10^(n+1)
    m_exponent = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
}

void DecimalForm::roundTo(int count) {
    if (count >= static_cast<int>(m_count)) {
        return;
    }
    const bool up = count >= 0 && m_digits[static_cast<std::size_t>(count)] >= '5';
    m_count = static_cast<std::size_t>(count < 0 ? 0 : count);
    if (!up) {
        return;
    }
    for (std::size_t i = m_count; i-- > 0;) {
        if (m_digits[i] != '9') {
            ++m_digits[i];
            return;
        }
        m_digits[i] = '0';
    }
    // Carried out of d1 (or nothing was kept): the single digit 1.
    m_digits[0] = '1';
    m_count = 1;
    ++m_exponent;
}

void DecimalForm::dropTrailingZeros() {
    while (m_count > 0 && m_digits[m_count - 1] == '0') {
        --m_count;
    }
}

} // namespace tariff
