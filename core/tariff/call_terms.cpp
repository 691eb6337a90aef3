#include "core/tariff/call_terms.h"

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

} // namespace tariff
