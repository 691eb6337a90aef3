/*
 * Measures and pads UTF-8 text by characters: "руб" is 6 bytes but counts as 3.
 */
#include "core/results/text_columns.h"

namespace tariff {

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) // not a continuation byte
            ++count;
    return count;
}

std::string rightAligned(std::string_view utf8, std::size_t width) {
    const std::size_t count = characterCount(utf8);
    // Compared first because the unsigned width - count would wrap around for a longer text.
    std::string text(count < width ? width - count : 0, ' ');
    text += utf8;
    return text;
}

} // namespace tariff
