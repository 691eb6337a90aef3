#pragma once

#include <string>
#include <string_view>

namespace tariff {

// How the bytes of a text file were read.
enum class TextEncoding { utf8, utf16le, utf16be, windows1251 };

struct Utf8Text {
    std::string text; // UTF-8, lines ending in LF, no byte-order mark
    TextEncoding encoding = TextEncoding::utf8;
};

// A text file's bytes as UTF-8: UTF-16 when a byte-order mark says so, UTF-8
// when they are valid UTF-8 (a byte-order mark dropped), otherwise
// Windows-1251, the calculator's code page. CR LF and a lone CR (the line
// end of old Macintosh files) both become LF. What cannot be read (a lone
// surrogate, an odd last byte of UTF-16, the one byte Windows-1251 leaves
// unassigned) becomes U+FFFD.
Utf8Text utf8Text(std::string_view bytes);

// UTF-16 to UTF-8 a block at a time, for a file read in blocks: a unit or a
// surrogate pair that a block's end cuts waits for the next block. A lone
// surrogate, and an odd last byte, become U+FFFD.
class Utf16Decoder {
public:
    explicit Utf16Decoder(bool bigEndian) : m_bigEndian(bigEndian) {}
    // Appends the UTF-8 of the bytes, less what waits.
    void decode(std::string_view bytes, std::string& out);
    // Appends what still waits at the end of the text.
    void finish(std::string& out);

private:
    void decodeUnits(std::string_view bytes, std::string& out, bool last);

    bool m_bigEndian;
    std::string m_waiting; // at most three bytes
};

// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool isUtf8(std::string_view bytes);

// A name from outside (a file's name) as UTF-8: as it is when it is UTF-8,
// else read as Windows-1251.
std::string utf8Name(std::string_view bytes);

} // namespace tariff
