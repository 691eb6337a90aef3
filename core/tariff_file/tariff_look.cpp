#include "core/tariff_file/tariff_look.h"

namespace tariff {

std::optional<std::size_t> lookNumber(std::string_view text) {
    // Three digits hold 100; more are refused before they could overflow.
    if (text.empty() || text.size() > 3 || text.front() == '0')
        return std::nullopt;
    std::size_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + static_cast<std::size_t>(c - '0');
    }
    if (number > kLookCount)
        return std::nullopt;
    return number - 1;
}

std::string lookText(std::size_t look) {
    return std::to_string(look + 1);
}

} // namespace tariff
