#include "core/plan/free_numbers.h"

#include <algorithm>

namespace tariff {

std::string comparedDigits(std::string_view number) {
    std::string digits;
    for (const char c : number)
        if (c >= '0' && c <= '9')
            digits += c;
    if (digits.size() == 11 && digits.front() == '8')
        digits.front() = '7';
    return digits;
}

bool startsWithAny(std::string_view digits, const std::vector<std::string>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& prefix) {
        return !prefix.empty() && digits.starts_with(prefix);
    });
}

} // namespace tariff
