#include "core/call_log/utf8_step.h"

namespace tariff {

namespace {

// The bytes a sequence's lead allows as its second byte, and its length
// (0 for a byte that leads no sequence); the others take 80..BF. Unicode's
// table of well-formed sequences: no overlong forms, no surrogates, nothing
// past U+10FFFF.
struct Lead {
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

Lead leadOf(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF)
        return {2};
    if (c == 0xE0)
        return {3, 0xA0, 0xBF};
    if (c == 0xED)
        return {3, 0x80, 0x9F};
    if (c >= 0xE1 && c <= 0xEF)
        return {3};
    if (c == 0xF0)
        return {4, 0x90, 0xBF};
    if (c == 0xF4)
        return {4, 0x80, 0x8F};
    if (c >= 0xF1 && c <= 0xF3)
        return {4};
    return {};
}

} // namespace

Utf8Step utf8Step(std::string_view bytes, bool last) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first < 0x80)
        return {Utf8Step::Kind::Valid, 1, first};
    const Lead lead = leadOf(first);
    if (lead.length == 0)
        return {Utf8Step::Kind::Invalid, 1, 0};
    char32_t code = first & (lead.length == 2 ? 0x1F : lead.length == 3 ? 0x0F : 0x07);
    for (std::size_t i = 1; i < lead.length; ++i) {
        if (i == bytes.size())
            return last ? Utf8Step{Utf8Step::Kind::Invalid, i, 0}
                        : Utf8Step{Utf8Step::Kind::Cut, i, 0};
        const auto c = static_cast<unsigned char>(bytes[i]);
        const unsigned char low = i == 1 ? lead.low : 0x80;
        const unsigned char high = i == 1 ? lead.high : 0xBF;
        if (c < low || c > high)
            return {Utf8Step::Kind::Invalid, i, 0};
        code = code << 6 | (c & 0x3F);
    }
    return {Utf8Step::Kind::Valid, lead.length, code};
}

} // namespace tariff
