#include "tests/fuzz/number_form.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tariff::fuzz {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), isDigit);
}

std::string_view withoutSpaces(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Takes a leading '+' or '-'; returns whether it was '-'.
bool takeSign(std::string_view* s) {
    if (s->empty() || (s->front() != '+' && s->front() != '-'))
        return false;
    const bool minus = s->front() == '-';
    s->remove_prefix(1);
    return minus;
}

} // namespace

bool NumberForm::unambiguousSeparator(char separator) {
    return !isDigit(separator) && separator != '+' && separator != '-' && separator != 'E' &&
           separator != 'e' && separator != ' ';
}

std::optional<NumberForm> NumberForm::read(std::string_view text, char separator) {
    NumberForm form;
    std::string_view rest = withoutSpaces(text);
    form.m_negative = takeSign(&rest);

    const std::size_t e = rest.find_first_of("Ee");
    const std::string_view mantissa = rest.substr(0, e);
    std::string_view exponent =
        e == std::string_view::npos ? std::string_view{} : rest.substr(e + 1);

    if (mantissa.empty())
        return std::nullopt;
    const std::size_t point = mantissa.find(separator);
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);
    if (!allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    form.m_digits = std::string(whole) + std::string(fraction);
    form.m_decimals = static_cast<long long>(fraction.size());

    const bool exponentNegative = takeSign(&exponent);
    if (!allDigits(exponent))
        return std::nullopt;
    for (char c : exponent)
        form.m_exponent = std::min(form.m_exponent * 10 + (c - '0'), kExponentLimit);
    if (exponentNegative)
        form.m_exponent = -form.m_exponent;
    return form;
}

std::size_t NumberForm::significantDigits() const {
    const std::size_t first = m_digits.find_first_not_of('0');
    return first == std::string::npos ? 0 : m_digits.size() - first;
}

std::optional<Extended> NumberForm::byOwnRule() const {
    Extended digits = 0.0L;
    for (char c : m_digits)
        digits = digits * 10 + (c - '0');
    if (digits == 0)
        return m_negative ? -0.0L : 0.0L;
    const long long s = scale();
    const Extended power = nearestPowerOfTen(s < 0 ? -s : s);
    const Extended value = s >= 0 ? digits / power : digits * power;
    if (!std::isfinite(value))
        return std::nullopt;
    return m_negative ? -value : value;
}

Extended NumberForm::correctlyRounded() const {
    const std::string digits = m_digits.empty() ? "0" : m_digits; // a lone separator
    const std::string text = (m_negative ? "-" : "") + digits + "e" + std::to_string(-scale());
    return std::strtold(text.c_str(), nullptr);
}

Extended nearestPowerOfTen(long long n) {
    const std::string text = "1e" + std::to_string(std::min(n, 6000LL));
    return std::strtold(text.c_str(), nullptr);
}

} // namespace tariff::fuzz
