#pragma once

#include <array>
#include <string_view>

namespace tariff {

// Whether "0x" may stand for "$" (the "Flags" and "ShowCmd" keys).
enum class HexPrefix { dollarOnly, dollarOr0x };

// Optional leading spaces, then an optional sign and decimal digits, or "$"
// and hexadecimal digits, and nothing after; within the 32-bit signed range.
// Anything else gives defaultValue. With HexPrefix::dollarOr0x a text of more
// than two characters beginning with "0x" or "0X" is read as if it began with
// "$".
int profileInteger(std::string_view text, int defaultValue,
                   HexPrefix prefix = HexPrefix::dollarOnly);

// The first four words of text, separated by any run of spaces and commas,
// each read with profileInteger; a missing or invalid word gives its default.
std::array<int, 4> profileIntegerWords(std::string_view text, const std::array<int, 4>& defaults);

} // namespace tariff
