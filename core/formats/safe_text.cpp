#include "core/formats/safe_text.h"

#include <cstdio>

namespace tariff {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

struct Sequence {
    std::size_t length; // of the character, or of the maximal part replaced
    char32_t code;
    bool valid;
};

// The UTF-8 sequence at the start of a non-empty text, by the table of
// well-formed sequences: the second byte's range depends on the first.
Sequence firstSequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {1, lead, true};
    std::size_t following = 0;
    char32_t code = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        following = 1;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        following = 2;
        code = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        following = 3;
        code = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing beyond U+10FFFF
    } else {
        return {1, 0, false};
    }
    for (std::size_t i = 1; i <= following; ++i) {
        if (i >= text.size() || byte(i) < low || byte(i) > high)
            return {i, 0, false};
        code = (code << 6) | (byte(i) & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    return {following + 1, code, true};
}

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
        const Sequence sequence = firstSequence(text);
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
