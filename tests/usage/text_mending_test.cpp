// What the XML and JSON readers give their parsers: the bytes of a log with
// what would stop the parser mended, the same wherever the blocks end.
#include "core/call_log/json_text.h"
#include "core/call_log/xml_bytes.h"

#include "tests/calc/named_case.h"
#include "tests/usage/mending_cases.h"

#include <gtest/gtest.h>

#include <string>

namespace tariff {
namespace {

using namespace std::string_literals;

using test::expectMended;
using test::MendCase;

// Adds nothing to the gtest base: it ties the cases below to the XML mender, apart from those of
// JsonTextTest.
class XmlBytesTest : public testing::TestWithParam<MendCase> {};

TEST_P(XmlBytesTest, MendsWhereverTheBlocksEnd) {
    expectMended<XmlByteMender>(GetParam());
}

// U+FFFD, the replacement character, in UTF-8. It takes three bytes, so mended text can be longer
// than what came in.
const std::string kFffd = "\xEF\xBF\xBD";

// XML 1.0 allows no control characters but tab, line feed and carriage return, so the others
// become U+FFFD, while NUL is dropped with nothing in its place. Bad UTF-8 is replaced by the
// longest valid beginning: F0 9F 98 before "a" is one U+FFFD, but E0 80 AF is three, since 80
// cannot follow E0. U+FFFE and U+FFFF are well-formed UTF-8 and are replaced as well, U+FFFD
// itself stays.
INSTANTIATE_TEST_SUITE_P(
    Bytes, XmlBytesTest,
    testing::Values(
        MendCase{"Utf8LeftAlone", "<a n=\"Аня 😆\"/>", "<a n=\"Аня 😆\"/>"},
        MendCase{"CodePageByte", "<a n=\"\xC0\xED\xFF\"/>",
                 "<a n=\"" + kFffd + kFffd + kFffd + "\"/>"},
        MendCase{"NulDropped", "<a n=\"A\0B\0\"/>\0"s, "<a n=\"AB\"/>"},
        MendCase{"ControlCharacters", "\x01\x1F\t\r\n\x7F", kFffd + kFffd + "\t\r\n\x7F"},
        MendCase{"Overlong", "\xC0\xAF\xE0\x80\xAF", kFffd + kFffd + kFffd + kFffd + kFffd},
        MendCase{"SurrogateInUtf8", "\xED\xA0\xBD\xED\xB8\x86",
                 kFffd + kFffd + kFffd + kFffd + kFffd + kFffd},
        MendCase{"NotCharacters", "\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD", kFffd + kFffd + kFffd},
        // The maximal beginning of a sequence is one U+FFFD.
        MendCase{"CutSequences",
                 "\xF0\x9F\x98"
                 "a\xE2\x82"
                 "b\xD0",
                 kFffd + "a" + kFffd + "b" + kFffd},
        MendCase{"BeyondUnicode", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
        MendCase{"Utf8Declared", "<?xml version='1.0' encoding='utf-8' ?>\n<a n=\"\xFF\"/>",
                 "<?xml version='1.0' encoding='utf-8' ?>\n<a n=\"" + kFffd + "\"/>"},
        MendCase{"BomAndNoDeclaration", "\xEF\xBB\xBF<a n=\"\xFF\"/>",
                 "\xEF\xBB\xBF<a n=\"" + kFffd + "\"/>"},
        // The reader is given UTF-8 alone (LogStart decodes the rest): a
        // declaration naming another encoding changes nothing here.
        MendCase{"OtherEncodingDeclared",
                 "<?xml version=\"1.0\" encoding = \"windows-1251\"?><a n=\"\xC0\xED\xFF\0\"/>"s,
                 "<?xml version=\"1.0\" encoding = \"windows-1251\"?><a n=\"" + kFffd + kFffd +
                     kFffd + "\"/>"},
        MendCase{"DeclarationTooLong",
                 "<?xml encoding='latin1'" + std::string(1010, ' ') + "?><a n=\"\xFF\"/>",
                 "<?xml encoding='latin1'" + std::string(1010, ' ') + "?><a n=\"" + kFffd + "\"/>"},
        MendCase{"Empty", "", ""}),
    CaseName());

// The JSON counterpart of XmlBytesTest, with a suite of its own because the rules differ: here NUL
// in a string is escaped, not dropped, and bytes outside strings are left as they are.
class JsonTextTest : public testing::TestWithParam<MendCase> {};

TEST_P(JsonTextTest, MendsWhereverTheBlocksEnd) {
    expectMended<JsonTextMender>(GetParam());
}

// Too long as a number whatever its value: after "0." these 1100 digits make a number below 1,
// which could not be refused for its size, and it still becomes null.
const std::string kLong(1100, '9');

INSTANTIATE_TEST_SUITE_P(
    Text, JsonTextTest,
    testing::Values(
        MendCase{"NumbersLeftAlone", "[1, -2.5e3, 0, 1e308, 1e-400, 12345678901234567890123]",
                 "[1, -2.5e3, 0, 1e308, 1e-400, 12345678901234567890123]"},
        MendCase{"TooLarge", "[1e400,-1E+309, 2e308,1" + std::string(309, '0') + "]",
                 "[null,null, null,null]"},
        MendCase{"TooLong", "{\"a\": " + kLong + ", \"b\": 0." + kLong + "}",
                 "{\"a\": null, \"b\": null}"},
        // What is no number stays as it was, for nlohmann to stop at.
        MendCase{"NoNumbers", "[1-2, 01, 1e, -, +1, 1.e5]", "[1-2, 01, 1e, -, +1, 1.e5]"},
        MendCase{"TooLongAndNoNumber", "[" + kLong + "-1]", "[-]"},
        MendCase{"NumbersInStringsLeftAlone", "{\"1e400\": \"1e400\"}", "{\"1e400\": \"1e400\"}"},
        MendCase{"LoneSurrogates",
                 "[\"\\ud83d\", \"\\uDE06x\", \"\\ud83d\\u0041\", \"\\ud83d\\ud83d\\ude06\"]",
                 "[\"\\ufffd\", \"\\ufffdx\", \"\\ufffd\\u0041\", \"\\ufffd\\ud83d\\ude06\"]"},
        MendCase{"PairLeftAlone", "[\"\\ud83d\\ude06\", \"\\\\ud83d\"]",
                 "[\"\\ud83d\\ude06\", \"\\\\ud83d\"]"},
        MendCase{"OtherEscapesLeftAlone", "[\"\\\"\\n\\u00e9\\x\"]", "[\"\\\"\\n\\u00e9\\x\"]"},
        MendCase{"BadUtf8InStrings", "[\"\xFF\xC0\xAF\", \"Аня\"]",
                 "[\"" + kFffd + kFffd + kFffd + "\", \"Аня\"]"},
        MendCase{"ControlCharactersEscaped", "[\"a\tb\0c\x1F\"]"s,
                 "[\"a\\u0009b\\u0000c\\u001f\"]"},
        // A line break in a string stays, as does all that is outside one.
        MendCase{"LineBreaksAndOutsideLeftAlone", "[\"a\nb\"]\xFF\0"s, "[\"a\nb\"]\xFF\0"s},
        MendCase{"CutAtTheEnd", "[\"\\ud83d", "[\"\\ufffd"},
        MendCase{"CutEscape", "[\"\\u00", "[\"\\u00"},
        MendCase{"CutUtf8", "[\"\xD0", "[\"" + kFffd}, MendCase{"NumberAtTheEnd", "1e400", "null"}),
    CaseName());

} // namespace
} // namespace tariff
