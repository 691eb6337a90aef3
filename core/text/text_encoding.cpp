#include "core/text/text_encoding.h"

#include "core/text/windows1251.h"

#include <cstdint>

namespace tariff {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string fromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    Utf16Decoder decoder(bigEndian);
    decoder.decode(bytes, out);
    decoder.finish(out);
    return out;
}

// CR LF and a lone CR as LF.
std::string withLfLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            out += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n')
            out += '\n';
    }
    return out;
}

} // namespace

void Utf16Decoder::decode(std::string_view bytes, std::string& out) {
    if (m_waiting.empty())
        return decodeUnits(bytes, out, false);
    // A few bytes waited: they and the block, as one text.
    std::string joined = std::move(m_waiting);
    m_waiting.clear();
    joined.append(bytes);
    decodeUnits(joined, out, false);
}

void Utf16Decoder::finish(std::string& out) {
    std::string waiting = std::move(m_waiting);
    m_waiting.clear();
    decodeUnits(waiting, out, true);
}

void Utf16Decoder::decodeUnits(std::string_view bytes, std::string& out, bool last) {
    auto unit = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return m_bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    auto isHigh = [](char32_t u) { return u >= 0xD800 && u < 0xDC00; };
    auto isLow = [](char32_t u) { return u >= 0xDC00 && u < 0xE000; };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        if (isHigh(u) && i + 3 >= bytes.size() && !last)
            break; // its partner may start the next block
        if (isHigh(u) && i + 3 < bytes.size() && isLow(unit(i + 2))) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
            i += 2;
        } else {
            appendUtf8(out, isHigh(u) || isLow(u) ? kReplacement : u);
        }
    }
    if (i < bytes.size()) {
        if (last)
            appendUtf8(out, kReplacement);
        else
            m_waiting.assign(bytes.substr(i));
    }
}

bool isUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    auto continuation = [&](std::size_t i) { return i < n && (p[i] & 0xC0) == 0x80; };
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        // The second byte's range narrows for the lead bytes that would
        // otherwise allow overlong forms, surrogates or too large a value.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        std::size_t length = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0)
                low = 0xA0;
            if (b == 0xED)
                high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0)
                low = 0x90;
            if (b == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (i + 1 >= n || p[i + 1] < low || p[i + 1] > high)
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if (!continuation(i + k))
                return false;
        i += length;
    }
    return true;
}

Utf8Text utf8Text(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LeBom))
        return {withLfLineEnds(fromUtf16(bytes.substr(2), false)), TextEncoding::utf16le};
    if (bytes.starts_with(kUtf16BeBom))
        return {withLfLineEnds(fromUtf16(bytes.substr(2), true)), TextEncoding::utf16be};
    if (bytes.starts_with(kUtf8Bom))
        bytes.remove_prefix(kUtf8Bom.size());
    if (isUtf8(bytes))
        return {withLfLineEnds(bytes), TextEncoding::utf8};
    return {withLfLineEnds(Windows1251().decode(bytes)), TextEncoding::windows1251};
}

std::string utf8Name(std::string_view bytes) {
    return isUtf8(bytes) ? std::string(bytes) : Windows1251().decode(bytes);
}

} // namespace tariff
