#include "core/tariff/call_terms.h"

#include "core/plan/free_numbers.h"
#include "core/settings/ini_text.h"
#include "core/tariff/tariff_terms.h"

#include <algorithm>

namespace tariff {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitValue(char c) {
    return c - '0';
}

} // namespace

std::optional<int> clockMinutes(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon != 1 && colon != 2)
        return std::nullopt;
    if (text.size() != colon + 3)
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != colon && !isDigit(text[i]))
            return std::nullopt;
    const int hours =
        colon == 1 ? digitValue(text[0]) : digitValue(text[0]) * 10 + digitValue(text[1]);
    const int minutes = digitValue(text[colon + 1]) * 10 + digitValue(text[colon + 2]);
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

std::string clockText(int minutes) {
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    std::string text;
    text += static_cast<char>('0' + hours / 10);
    text += static_cast<char>('0' + hours % 10);
    text += ':';
    text += static_cast<char>('0' + rest / 10);
    text += static_cast<char>('0' + rest % 10);
    return text;
}

std::optional<std::uint32_t> wholeNumber(std::string_view text, std::uint32_t smallest,
                                         std::uint32_t largest) {
    // Six digits hold a day in seconds; more are refused before they could
    // overflow.
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    std::uint32_t number = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        number = number * 10 + static_cast<std::uint32_t>(digitValue(c));
    }
    if (number < smallest || number > largest)
        return std::nullopt;
    return number;
}

namespace {

// How a phone number is written: digits, blanks, "+", "-", "(", ")".
bool isNumberCharacter(char c) {
    return isDigit(c) || c == ' ' || c == '\t' || c == '+' || c == '-' || c == '(' || c == ')';
}

} // namespace

std::optional<int> currencyCode(std::string_view text) {
    if (sameIniName(text, "USD"))
        return kUsd;
    if (sameIniName(text, "RUB"))
        return kRub;
    return std::nullopt;
}

std::string currencyText(int code) {
    return code == kRub ? "RUB" : "USD";
}

std::optional<NumberPrefixes> numberPrefixes(std::string_view text) {
    NumberPrefixes prefixes;
    if (trimIniBlanks(text).empty())
        return prefixes;
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        if (!std::ranges::all_of(item, isNumberCharacter))
            return std::nullopt;
        std::string digits = comparedDigits(item);
        if (digits.empty())
            return std::nullopt;
        prefixes.push_back(std::move(digits));
        if (comma == std::string_view::npos)
            return prefixes;
        text.remove_prefix(comma + 1);
    }
}

std::string prefixesText(const NumberPrefixes& prefixes) {
    std::string text;
    for (const std::string& prefix : prefixes)
        text += (text.empty() ? "" : ",") + prefix;
    return text;
}

} // namespace tariff
