#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// A number's digits as free-number prefixes are compared with them: every
// non-digit dropped, and a leading 8 followed by exactly 10 digits (the
// domestic trunk prefix) made 7, so «8 (916) 123-45-67», «+7 916 123 45 67»
// and «79161234567» all read 79161234567.
std::string comparedDigits(std::string_view number);

// Whether `digits` (as comparedDigits gives them) start with one of `prefixes`.
bool startsWithAny(std::string_view digits, const std::vector<std::string>& prefixes);

} // namespace tariff
