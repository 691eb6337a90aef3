#include "core/call_log/xml_references.h"

#include "tests/calc/named_case.h"
#include "tests/usage/mending_cases.h"

#include <gtest/gtest.h>

#include <string>

namespace tariff {
namespace {

using test::MendCase;

class XmlReferenceTest : public testing::TestWithParam<MendCase> {};

TEST_P(XmlReferenceTest, MendsWhereverTheBlocksEnd) {
    test::expectMended<XmlReferenceMender>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    References, XmlReferenceTest,
    testing::Values(
        MendCase{"PairJoined", "a=\"&#55357;&#56838;\"", "a=\"&#128518;\""},
        MendCase{"HexPairJoined", "&#xD83D;&#xde06;!", "&#128518;!"},
        MendCase{"LoneFirstHalf", "&#55357;x", "&#65533;x"},
        MendCase{"LoneFirstHalfAtTheEnd", "x&#55357;", "x&#65533;"},
        MendCase{"LoneSecondHalf", "&#56838;&#56838;", "&#65533;&#65533;"},
        MendCase{"FirstHalfThenAnother", "&#55357;&#55357;&#56838;", "&#65533;&#128518;"},
        MendCase{"FirstHalfThenLetter", "&#55357;&#65;", "&#65533;&#65;"},
        MendCase{"FirstHalfThenAnotherByteBeforeASecond", "&#55357;\xF4#56838;",
                 "&#65533;\xF4#56838;"},
        MendCase{"ControlCharacter", "&#1;&#x1F;", "&#65533;&#65533;"},
        MendCase{"BeyondUnicode", "&#1114112;", "&#65533;"},
        MendCase{"AllowedLeftAlone", "&amp;&#65;&#x42;&#128518;&#10;",
                 "&amp;&#65;&#x42;&#128518;&#10;"},
        MendCase{"NotAReference", "&#;&#x;&# 1;&", "&#;&#x;&# 1;&"},
        MendCase{"CutAtTheEnd", "ab&#5535", "ab&#5535"},
        MendCase{"LongestReferenceBeyondUnicode", "&#xD832426456838;", "&#65533;"},
        MendCase{"LongerThanAnyReference", "&#x00000000000000041;", "&#x00000000000000041;"},
        MendCase{"Plain", "<calls/>", "<calls/>"}),
    CaseName());

} // namespace
} // namespace tariff
