/*
 * Reads integers strictly: profileInteger strips the prefix or the sign, then adds up digits and
 * falls back to defaultValue at the first character or value that does not fit.
 * profileIntegerWords cuts a list into words and passes each one through it.
 */
#include "core/settings/profile_integer.h"

#include <cstdint>
#include <limits>

namespace tariff {

namespace {

int digitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v;
}

bool isSeparator(char c) {
    return c == ' ' || c == ',';
}

} // namespace

int profileInteger(std::string_view text, int defaultValue, HexPrefix prefix) {
    bool hex = false;
    // "0x" counts only at the very start, as leading spaces are skipped on the other path alone: "
    // 0x1F" stops at the "x" and gives defaultValue.
    if (prefix == HexPrefix::dollarOr0x && text.size() > 2 && text[0] == '0' &&
        (text[1] == 'x' || text[1] == 'X')) {
        hex = true;
        text.remove_prefix(2);
    } else {
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        if (!text.empty() && text.front() == '$') {
            hex = true;
            text.remove_prefix(1);
        }
    }
    bool negative = false;
    // A sign after a hexadecimal prefix is left in place and fails as a digit, so "$-5" gives
    // defaultValue.
    if (!hex && !text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return defaultValue;

    const int base = hex ? 16 : 10;
    // The negative side reaches one further: "-2147483648" is read, "2147483648" is not. Checking
    // after each digit also keeps the 64-bit magnitude from overflowing.
    const std::int64_t limit =
        std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (char c : text) {
        int digit = digitValue(c, base);
        if (digit < 0)
            return defaultValue;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return defaultValue;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::array<int, 4> profileIntegerWords(std::string_view text, const std::array<int, 4>& defaults) {
    std::array<int, 4> result = defaults;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < result.size(); ++i) {
        while (pos < text.size() && isSeparator(text[pos]))
            ++pos;
        std::size_t end = pos;
        while (end < text.size() && !isSeparator(text[end]))
            ++end;
        // The text is used up, so the remaining entries keep their defaults: "10, x" with defaults
        // 1, 2, 3, 4 gives 10, 2, 3, 4.
        if (end == pos)
            break;
        result[i] = profileInteger(text.substr(pos, end - pos), defaults[i]);
        pos = end;
    }
    return result;
}

} // namespace tariff
