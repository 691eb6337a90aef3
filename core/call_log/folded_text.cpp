#include "core/call_log/folded_text.h"

namespace tariff {

namespace {

bool isOuterJunk(char c) {
    return c == ' ' || c == '\t' || c == '"' || c == '\'' || c == '\r' || c == '\n';
}

} // namespace

std::string foldedText(std::string_view utf8) {
    while (!utf8.empty() && isOuterJunk(utf8.front()))
        utf8.remove_prefix(1);
    while (!utf8.empty() && isOuterJunk(utf8.back()))
        utf8.remove_suffix(1);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b >= 'A' && b <= 'Z') {
            out += static_cast<char>(b - 'A' + 'a');
            continue;
        }
        if ((b == 0xD0 || b == 0xD1) && i + 1 < utf8.size()) {
            const auto n = static_cast<unsigned char>(utf8[i + 1]);
            // U+0410..U+042F (А..Я) are D0 90..D0 AF; а..п are D0 B0..D0 BF,
            // р..я D1 80..D1 8F; Ё D0 81, ё D1 91, both read as е (D0 B5).
            unsigned char lead = b;
            unsigned char trail = n;
            if (b == 0xD0 && n >= 0x90 && n <= 0x9F) {
                trail = static_cast<unsigned char>(n + 0x20);
            } else if (b == 0xD0 && n >= 0xA0 && n <= 0xAF) {
                lead = 0xD1;
                trail = static_cast<unsigned char>(n - 0x20);
            } else if ((b == 0xD0 && n == 0x81) || (b == 0xD1 && n == 0x91)) {
                lead = 0xD0;
                trail = 0xB5;
            }
            out += static_cast<char>(lead);
            out += static_cast<char>(trail);
            ++i;
            continue;
        }
        out += static_cast<char>(b);
    }
    return out;
}

} // namespace tariff
