/*
 * Feeds XML to an XmlTokenGuard and compares what it passes on to expat, where it reports
 * shortened elements, and how many line breaks it dropped before the first markup. The guard keeps
 * state between calls to feed, and the last call must say that the text has ended, or markup still
 * held would not come out. The table runs with a limit of 16 bytes, so short texts reach it; one
 * more test uses the default limit.
 */
#include "core/call_log/xml_token_guard.h"

#include "tests/calc/named_case.h"
#include "tests/usage/log_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

struct GuardCase {
    std::string name;
    std::string text;
    std::string given;               // what expat is given
    std::vector<std::uint64_t> cuts; // where the elements cut short start in it
    std::uint64_t blankLines = 0;
};

class XmlTokenGuardTest : public testing::TestWithParam<GuardCase> {};

// Markup of at most 16 bytes is held; longer, it is read past. Fed whole
// and in blocks of 1 to 8 bytes, the same is given.
TEST_P(XmlTokenGuardTest, GivesExpatWholeMarkupOfBoundedLength) {
    // The same expectations hold for every block size, offsets included, because cuts are counted
    // in the text given out and not in the blocks.
    const GuardCase& c = GetParam();
    for (const std::size_t size : test::kBlockSizes) {
        // A fresh guard for each size, since held markup, offsets and line counts carry over from
        // feed to feed.
        XmlTokenGuard guard(16);
        std::string given;
        // As a view, substr gives views into the case's own text and no temporary strings; it also
        // shortens the last block to what is left.
        const std::string_view text = c.text;
        for (std::size_t at = 0; at < text.size(); at += size)
            for (const std::string_view piece : guard.feed(text.substr(at, size), false))
                given += piece;
        // The end comes in a call of its own, with no text, so markup the guard still holds has to
        // be released by the end alone.
        for (const std::string_view piece : guard.feed("", true))
            given += piece;
        EXPECT_EQ(given, c.given) << "blocks of " << size;
        std::vector<std::uint64_t> cuts;
        // Asks about each offset, the end included, so a cut reported where none belongs fails as
        // well as a missing one.
        for (std::uint64_t at = 0; at <= given.size(); ++at)
            if (guard.cut(at))
                cuts.push_back(at);
        EXPECT_EQ(cuts, c.cuts) << "blocks of " << size;
        EXPECT_EQ(guard.blankLines(), c.blankLines) << "blocks of " << size;
    }
}

// Offsets count given bytes: in TwoLongTags the first cut is at 3, after "<c>", and the second at
// 3 + 7 = 10, after "<call/>". Line breaks inside shortened markup are kept as "\n", with "\r\n"
// counting as one, so that expat's line numbers stay right. Where a break is forced, the first 16
// bytes come out, then "<", and nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Markup, XmlTokenGuardTest,
    testing::Values(
        GuardCase{"ShortMarkupAsItIs", "<c a='1'>\n<d/>x</c>", "<c a='1'>\n<d/>x</c>", {}},
        GuardCase{"BlankSpaceBeforeTheFirstMarkup", "\r\n\n \t\r<?xml?><c/>", "<?xml?><c/>", {}, 3},
        GuardCase{
            "LongTagAsItsName", "<c><call n=\"aaaaaaaaaaaa\" x=\"1\"/></c>", "<c><call/></c>", {3}},
        GuardCase{"LongTagKeepsItsLineBreaksAndContent",
                  "<c>\n<call a=\"x\ny\"\r\n b='zzzzzzzz'>t</call></c>",
                  "<c>\n<call\n\n>t</call></c>",
                  {4}},
        GuardCase{"QuotedGreaterThan", "<c a=\"x>y\"/>", "<c a=\"x>y\"/>", {}},
        GuardCase{"SelfClosingWhereTheLimitFalls", "<call aa=\"12345\"/>", "<call/>", {0}},
        GuardCase{"TwoLongTags",
                  "<c><call aaaaaaaaaaaaa/><call bbbbbbbbbbbbbbbb/></c>",
                  "<c><call/><call/></c>",
                  {3, 10}},
        GuardCase{
            "LongCommentAsItsLineBreaks", "<c><!-- aaaa\r\naaaaaaa\n --></c>", "<c>\n\n</c>", {}},
        GuardCase{"ShortCommentWithGreaterThan", "<c><!-- a>b --></c>", "<c><!-- a>b --></c>", {}},
        GuardCase{"CommentNotEndedByItsOpening", "<!-->x-->", "<!-->x-->", {}},
        GuardCase{
            "LongInstructionAsItsLineBreaks", "<?style href=\"aaaaaaaaaa\"?>\n<c/>", "\n<c/>", {}},
        GuardCase{"CharacterDataAsItComes",
                  "<c><![CDATA[<call aaaaaaaaaaaaaaaaaa>]]></c>",
                  "<c><![CDATA[<call aaaaaaaaaaaaaaaaaa>]]></c>",
                  {}},
        GuardCase{"CharacterDataEndsAtItsOwnEnd",
                  "<c><![CDATA[]]]]><call aaaaaaaaaaaaaaaa/></c>",
                  "<c><![CDATA[]]]]><call/></c>",
                  {17}},
        // What cannot be given shorter stops here, with a "<" expat stops at.
        GuardCase{"LongEndTagIsABreak", "<c></c               >more", "<c></c             <", {}},
        GuardCase{"LongNameIsABreak", "<caaaaaaaaaaaaaaaaaaaa/>", "<caaaaaaaaaaaaaa<", {}},
        GuardCase{
            "LongDoctypeIsABreak", "<!DOCTYPE c [<!ENTITY e 'x>'>]><c/>", "<!DOCTYPE c [<!E<", {}},
        // The file's end cuts markup: it is given as it stands.
        GuardCase{"CutByTheEnd", "<c><call a=\"x", "<c><call a=\"x", {}},
        GuardCase{"LongCutByTheEnd", "<c><call a=\"aaaaaaaaaaaaaaaaaaa", "<c><call", {}},
        GuardCase{"LongCommentCutByTheEnd", "<c><!-- aaaaaaaaaaaaaaaaaa", "<c><!--", {}}),
    CaseName());

// A short doctype, with quotes and brackets, is held whole.
TEST(XmlTokenGuard, HoldsADoctypeWhole) {
    // The default limit must be above the 32 bytes of this doctype. The ">" and "]" inside the
    // quotes end neither the entity nor the doctype.
    XmlTokenGuard guard;
    std::string given;
    for (const std::string_view piece : guard.feed("<!DOCTYPE c [<!ENTITY e 'x>]'>]><c/>", true))
        given += piece;
    EXPECT_EQ(given, "<!DOCTYPE c [<!ENTITY e 'x>]'>]><c/>");
}

} // namespace
} // namespace tariff
