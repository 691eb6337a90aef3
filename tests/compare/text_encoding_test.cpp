#include "core/text/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace tariff {
namespace {

TEST(TextEncoding, Utf8IsWellFormedUtf8Only) {
    const struct {
        const char* name;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"empty", "", true},
        {"ASCII with NUL", std::string("a\0b", 3), true},
        {"Cyrillic", "Старт", true},
        {"four bytes", "\xF0\x9F\x93\x9E", true},
        {"highest", "\xF4\x8F\xBF\xBF", true},
        {"Windows-1251", "\xD1\xF2\xE0\xF0\xF2", false},
        {"lone continuation", "\x80", false},
        {"cut short", "\xD0", false},
        {"cut short of four", "\xF0\x9F\x93", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three", "\xE0\x80\xAF", false},
        {"overlong four", "\xF0\x80\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"FF", "\xFF", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isUtf8(c.bytes), c.utf8) << c.name;
}

TEST(TextEncoding, BytesBecomeUtf8WithLfLineEnds) {
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
        TextEncoding encoding;
    } cases[] = {
        {"UTF-8 as it is", "a\nб\n", "a\nб\n", TextEncoding::utf8},
        {"byte-order mark dropped", "\xEF\xBB\xBFx", "x", TextEncoding::utf8},
        {"CR LF and CR alone", "a\r\nb\rc\r\r\nd\r", "a\nb\nc\n\nd\n", TextEncoding::utf8},
        {"UTF-16 LE",
         std::string("\xFF\xFE"
                     "a\0\r\0\n\0\x16\x04",
                     10),
         "a\nЖ", TextEncoding::utf16le},
        {"UTF-16 BE with a pair", std::string("\xFE\xFF\xD8\x3D\xDC\xDE\0\r", 8),
         "\xF0\x9F\x93\x9E\n", TextEncoding::utf16be},
        {"UTF-16 lone surrogates and an odd byte",
         std::string("\xFF\xFE\x3D\xD8"
                     "a\0\xDE\xDC"
                     "b",
                     9),
         "\xEF\xBF\xBD"
         "a\xEF\xBF\xBD\xEF\xBF\xBD",
         TextEncoding::utf16le},
        {"Windows-1251", "\xD1\xF2\xE0\xF0\xF2\r\n\xB8", "Старт\nё", TextEncoding::windows1251},
        {"Windows-1251's unassigned byte", "\xC0\x98\xC1", "А\xEF\xBF\xBDБ",
         TextEncoding::windows1251},
        {"byte-order mark, then not UTF-8", "\xEF\xBB\xBF\xC0", "А", TextEncoding::windows1251},
    };
    for (const auto& c : cases) {
        const Utf8Text read = utf8Text(c.bytes);
        EXPECT_EQ(read.text, c.text) << c.name;
        EXPECT_EQ(read.encoding, c.encoding) << c.name;
    }
}

TEST(TextEncoding, ANameIsUtf8OrReadAsWindows1251) {
    EXPECT_EQ(utf8Name("Тарифы"), "Тарифы");
    EXPECT_EQ(utf8Name("\xD2\xE0\xF0\xE8\xF4\xFB"), "Тарифы");
}

} // namespace
} // namespace tariff
