#include "calc/decimal_form.h"

#include <cctype>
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
        if (std::isdigit(static_cast<unsigned char>(*p))) {
            m_digits.push_back(*p);
        }
    }
    // d1.d2...e<n> is 0.d1d2... x 10^(n+1)
    m_exponent = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
}

void DecimalForm::roundTo(int count) {
    if (count >= static_cast<int>(m_digits.size())) {
        return;
    }
    const bool up = count >= 0 && m_digits[static_cast<std::size_t>(count)] >= '5';
    m_digits.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
    if (!up) {
        return;
    }
    for (auto it = m_digits.rbegin(); it != m_digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Carried out of d1 (or nothing was kept): the single digit 1.
    m_digits.assign(1, '1');
    ++m_exponent;
}

void DecimalForm::dropTrailingZeros() {
    const auto last = m_digits.find_last_not_of('0');
    m_digits.resize(last == std::string::npos ? 0 : last + 1);
}

bool DecimalForm::hasNonZeroDigit() const {
    return m_digits.find_first_not_of('0') != std::string::npos;
}

} // namespace tariff
