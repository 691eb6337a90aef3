#pragma once

#include "core/calc/extended.h"

#include <optional>
#include <string_view>

namespace tariff {

// The number a numeric field gives when it is read while it holds `number`:
// the field converts its own edit text, which shows at most `decimals`
// decimals, so a held 28.75 in a one-decimal field reads 28.8 and a held 2.5
// in a whole-number field reads 3. A text that does not convert back reads 0,
// as an unconvertible field does.
Extended fieldValue(Extended number, int decimals, char decimalSeparator);

// A stored value text as the window restores it: blanks and control
// characters around it removed, converted with the separator; nothing when
// it does not convert.
std::optional<Extended> storedNumber(std::string_view storedText, char decimalSeparator);

// A stored number and whether it needed the other decimal separator.
struct StoredNumber {
    Extended number = 0;
    bool withOtherSeparator = false;
};

// storedNumber, and when the text does not convert with the separator but
// does with the other one ('.' for ',', ',' for '.'), the number it gives
// with that one: a file written under another locale keeps the values the
// user saved instead of losing them. Nothing when neither converts.
std::optional<StoredNumber> storedNumberEitherSeparator(std::string_view storedText,
                                                        char decimalSeparator);

// A stored value text as the window restores it and then reads it: blanks
// and control characters around it removed, converted with the separator
// (a missing or unconvertible text is 0, the field's number at start-up),
// then read as the field reads it.
Extended storedFieldValue(std::string_view storedText, int decimals, char decimalSeparator);

} // namespace tariff
