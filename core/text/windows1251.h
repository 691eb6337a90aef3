#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace tariff {

// UTF-8 to Windows-1251 and back through the C library's iconv, one text at
// a time.
class Windows1251 {
public:
    // Throws FileError 123 when the C library has no such conversion.
    Windows1251();
    ~Windows1251();
    Windows1251(const Windows1251&) = delete;
    Windows1251& operator=(const Windows1251&) = delete;

    // One byte per character. Throws FileError 123 for a text that is not
    // UTF-8 or holds a character the code page lacks.
    std::string encode(std::string_view utf8);

    // UTF-8 for Windows-1251 bytes; the one byte the code page leaves
    // unassigned (0x98) becomes U+FFFD.
    std::string decode(std::string_view windows1251);

private:
    iconv_t m_descriptor;
    iconv_t m_decoder;
};

} // namespace tariff
