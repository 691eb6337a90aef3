#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace tariff {

// UTF-8 to Windows-1251 through the C library's iconv, one text at a time.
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

private:
    iconv_t m_descriptor;
};

} // namespace tariff
