#include "core/formats/safe_text.h"

#include "core/text/utf8_sequence.h"

#include <cstdio>

namespace tariff {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

bool isPlainAscii(std::string_view text) {
    for (char c : text)
        if (c < 0x20 || c > 0x7E) // also every byte from 0x80, char being signed
            return false;
    return true;
}

bool steersTerminal(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

std::string escaped(char32_t code) {
    // Room for any code point's "\u" form, so no text is ever cut.
    char text[16];
    if (code < 0x80)
        std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned>(code));
    else
        std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(code));
    return text;
}

template <typename Show> std::string converted(std::string_view text, Show show) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const Utf8Sequence sequence = firstUtf8Sequence(text);
        if (sequence.valid)
            show(result, text.substr(0, sequence.length), sequence.code);
        else
            result += kReplacement;
        text.remove_prefix(sequence.length);
    }
    return result;
}

} // namespace

std::string validUtf8(std::string_view bytes) {
    return converted(bytes, [](std::string& result, std::string_view character, char32_t) {
        result += character;
    });
}

std::string visibleText(std::string_view text) {
    if (isPlainAscii(text))
        return std::string(text);
    return converted(text, [](std::string& result, std::string_view character, char32_t code) {
        if (steersTerminal(code))
            result += escaped(code);
        else
            result += character;
    });
}

} // namespace tariff
