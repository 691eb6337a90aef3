#include "core/calc/field_value.h"

#include "core/calc/error.h"
#include "core/calc/number_text.h"

namespace tariff {

namespace {

// The edit text a field shows for its number: optional decimals, or a whole
// number.
NumberPattern editPattern(int decimals) {
    return decimals > 0 ? NumberPattern::optional(decimals) : NumberPattern::required(0);
}

std::string_view trimmed(std::string_view text) {
    auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isTrimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

Extended fieldValue(Extended number, int decimals, char decimalSeparator) {
    try {
        return textToNumber(patternText(number, editPattern(decimals), decimalSeparator),
                            decimalSeparator);
    } catch (const ConvertError&) {
        return 0;
    }
}

std::optional<Extended> storedNumber(std::string_view storedText, char decimalSeparator) {
    try {
        return textToNumber(trimmed(storedText), decimalSeparator);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

std::optional<StoredNumber> storedNumberEitherSeparator(std::string_view storedText,
                                                        char decimalSeparator) {
    if (const std::optional<Extended> number = storedNumber(storedText, decimalSeparator))
        return StoredNumber{*number, false};
    const char other = decimalSeparator == ',' ? '.' : ',';
    if (const std::optional<Extended> number = storedNumber(storedText, other))
        return StoredNumber{*number, true};
    return std::nullopt;
}

Extended storedFieldValue(std::string_view storedText, int decimals, char decimalSeparator) {
    const std::optional<Extended> number = storedNumber(storedText, decimalSeparator);
    if (!number)
        return 0;
    return fieldValue(*number, decimals, decimalSeparator);
}

} // namespace tariff
