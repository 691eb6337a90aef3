#include "core/settings/ini_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tariff {
namespace {

// Every reader and writer of section and key names (the settings file, the
// tariff files, the unique tariff names) compares them by these two.
struct NameCase {
    const char* name;
    const char* a;
    const char* b;
    bool same;
    const char* foldedA;
};

class IniNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(IniNames, MatchWithoutLetterCaseOrBlanksAround) {
    const NameCase& c = GetParam();
    EXPECT_EQ(sameIniName(c.a, c.b), c.same);
    EXPECT_EQ(sameIniName(c.b, c.a), c.same);
    EXPECT_EQ(foldedIniName(c.a), c.foldedA);
    // A hash of folded names finds exactly the names sameIniName matches.
    EXPECT_EQ(foldedIniName(c.a) == foldedIniName(c.b), c.same);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniNames,
    ::testing::Values(NameCase{"Equal", "TForm1", "TForm1", true, "tform1"},
                      NameCase{"LetterCase", "TForm1", "tFORM1", true, "tform1"},
                      NameCase{"BlanksAround", " \tTForm1 ", "tform1", true, "tform1"},
                      NameCase{"BlankInside", "T Form1", "TForm1", false, "t form1"},
                      NameCase{"Longer", "TForm1", "TForm12", false, "tform1"},
                      NameCase{"CyrillicCaseCounts", "Тариф", "ТАРИФ", false, "Тариф"},
                      NameCase{"CyrillicEqual", "Тариф (2)", "Тариф (2)", true, "Тариф (2)"},
                      NameCase{"NotLettersAroundTheAlphabet", "@[`{", "`{@[", false, "@[`{"},
                      NameCase{"Empty", "", "  ", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tariff
