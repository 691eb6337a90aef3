#include "core/formats/csv_text.h"
#include "core/formats/safe_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tariff {
namespace {

struct TextCase {
    const char* name;
    std::string in;
    std::string valid;   // validUtf8
    std::string visible; // visibleText
};

// U+FFFD as bytes.
const std::string R = "\xEF\xBF\xBD";

const TextCase kTextCases[] = {
    {"Ascii", "Tariff 1", "Tariff 1", "Tariff 1"},
    {"Cyrillic", "Безлимит", "Безлимит", "Безлимит"},
    {"FourByteCharacter", "\xF0\x9F\x93\xB1", "\xF0\x9F\x93\xB1", "\xF0\x9F\x93\xB1"},
    {"StrayContinuationByte", "a\x80z", "a" + R + "z", "a" + R + "z"},
    {"LoneLeadByteAtTheEnd", "a\xD0", "a" + R, "a" + R},
    {"TruncatedSequenceIsOneReplacement", "\xE2\x82z", R + "z", R + "z"},
    {"ByteThatNeverStartsOne", "\xFF\xFE", R + R, R + R},
    {"OverlongSlash", "\xC0\xAF", R + R, R + R},
    {"OverlongThreeBytes", "\xE0\x80\xAF", R + R + R, R + R + R},
    {"Surrogate", "\xED\xA0\x80", R + R + R, R + R + R},
    {"BeyondU10FFFF", "\xF4\x90\x80\x80", R + R + R + R, R + R + R + R},
    {"Windows1251Name", "\xD2\xE0\xF0\xE8\xF4", R + R + R + R + R, R + R + R + R + R},
    {"Escape", "A\x1B[2JB", "A\x1B[2JB", "A\\x1b[2JB"},
    {"TabAndNewLine", "a\tb\nc", "a\tb\nc", "a\\x09b\\x0ac"},
    {"NulAndDel", std::string("a\0b\x7F", 4), std::string("a\0b\x7F", 4), "a\\x00b\\x7f"},
    {"C1ControlCsi",
     "a\xC2\x9B"
     "2J",
     "a\xC2\x9B"
     "2J",
     "a\\u009b2J"},
    {"RightToLeftOverride",
     "a\xE2\x80\xAE"
     "cba",
     "a\xE2\x80\xAE"
     "cba",
     "a\\u202ecba"},
    {"PopDirectionalIsolate", "\xE2\x81\xA9", "\xE2\x81\xA9", "\\u2069"},
    {"NoBreakSpaceStays",
     "a\xC2\xA0"
     "b",
     "a\xC2\xA0"
     "b",
     "a\xC2\xA0"
     "b"},
    {"BackslashStays", "a\\x1b", "a\\x1b", "a\\x1b"},
    {"InvalidByteBeforeAControl", "\xFF\x1B", R + "\x1B", R + "\\x1b"},
};

class SafeText : public ::testing::TestWithParam<TextCase> {};

TEST_P(SafeText, ValidAndVisible) {
    EXPECT_EQ(validUtf8(GetParam().in), GetParam().valid);
    EXPECT_EQ(visibleText(GetParam().in), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(Cases, SafeText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CsvCase {
    const char* name;
    std::string in;
    std::string field; // csvRecord({csvUserText(in)}) without its CR LF
};

const CsvCase kCsvCases[] = {
    {"PlainName", "Старт", "Старт"},
    {"Formula", "=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
    {"Plus", "+7 900", "'+7 900"},
    {"Minus", "-1,0", "\"'-1,0\""},
    {"At", "@SUM(A1)", "'@SUM(A1)"},
    {"LeadingTab", "\t=1", "'\t=1"},
    {"LeadingCarriageReturn", "\r=1", "\"'\r=1\""},
    {"FormulaSignInside", "A=B", "A=B"},
    {"LeadingSpace", " =1", " =1"},
    {"InvalidUtf8",
     "\xFF"
     "ab",
     "\xEF\xBF\xBD"
     "ab"},
    {"Empty", "", ""},
};

class CsvUserText : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvUserText, GuardedAgainstFormulas) {
    EXPECT_EQ(csvRecord({csvUserText(GetParam().in)}), GetParam().field + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvUserText, ::testing::ValuesIn(kCsvCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tariff
