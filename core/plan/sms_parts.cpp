#include "core/plan/sms_parts.h"

#include "core/text/utf8_sequence.h"

#include <algorithm>
#include <array>

namespace tariff {
namespace {

// The GSM 03.38 default alphabet, by code point.
constexpr std::array<char32_t, 128> kDefaultAlphabet = {
    U'@', U'£', U'$', U'¥', U'è', U'é', U'ù', U'ì', U'ò', U'Ç',  U'\n', U'Ø', U'ø',    U'\r', U'Å',
    U'å', U'Δ', U'_', U'Φ', U'Γ', U'Λ', U'Ω', U'Π', U'Ψ', U'Σ',  U'Θ',  U'Ξ', U'\x1b', U'Æ',  U'æ',
    U'ß', U'É', U' ', U'!', U'"', U'#', U'¤', U'%', U'&', U'\'', U'(',  U')', U'*',    U'+',  U',',
    U'-', U'.', U'/', U'0', U'1', U'2', U'3', U'4', U'5', U'6',  U'7',  U'8', U'9',    U':',  U';',
    U'<', U'=', U'>', U'?', U'¡', U'A', U'B', U'C', U'D', U'E',  U'F',  U'G', U'H',    U'I',  U'J',
    U'K', U'L', U'M', U'N', U'O', U'P', U'Q', U'R', U'S', U'T',  U'U',  U'V', U'W',    U'X',  U'Y',
    U'Z', U'Ä', U'Ö', U'Ñ', U'Ü', U'§', U'¿', U'a', U'b', U'c',  U'd',  U'e', U'f',    U'g',  U'h',
    U'i', U'j', U'k', U'l', U'm', U'n', U'o', U'p', U'q', U'r',  U's',  U't', U'u',    U'v',  U'w',
    U'x', U'y', U'z', U'ä', U'ö', U'ñ', U'ü', U'à'};

// The extension table: each is sent as an escape and itself.
constexpr std::array<char32_t, 10> kExtension = {U'\f', U'^', U'{', U'}', U'\\',
                                                 U'[',  U'~', U']', U'|', U'€'};

template <std::size_t N> bool holds(const std::array<char32_t, N>& table, char32_t c) {
    return std::find(table.begin(), table.end(), c) != table.end();
}

std::uint64_t partsOf(std::uint64_t units, std::uint64_t single, std::uint64_t concatenated) {
    return units <= single ? 1 : (units + concatenated - 1) / concatenated;
}

} // namespace

std::uint64_t smsParts(std::string_view text) {
    std::uint64_t septets = 0;
    std::uint64_t codeUnits = 0;
    bool gsm = true;
    for (std::size_t at = 0; at < text.size();) {
        // A broken sequence reads as U+FFFD, which no GSM table holds.
        const Utf8Sequence sequence = firstUtf8Sequence(text.substr(at));
        const char32_t c = sequence.valid ? sequence.code : U'\uFFFD';
        at += sequence.length;
        codeUnits += c > 0xFFFF ? 2 : 1;
        if (holds(kDefaultAlphabet, c) && c != U'\x1b')
            septets += 1;
        else if (holds(kExtension, c))
            septets += 2;
        else
            gsm = false;
    }
    return gsm ? partsOf(septets, 160, 153) : partsOf(codeUnits, 70, 67);
}

} // namespace tariff
