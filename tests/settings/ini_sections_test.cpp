#include "core/settings/ini_sections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

std::vector<std::string> names(std::string_view bytes) {
    std::vector<std::string> result;
    for (const IniSection& section : iniSections(bytes))
        result.emplace_back(section.name);
    return result;
}

using Names = std::vector<std::string>;

TEST(IniSections, NamesInFileOrderAsTheReaderSeesThem) {
    EXPECT_EQ(names(""), Names{});
    EXPECT_EQ(names("key=1\n"), Names{});
    EXPECT_EQ(names("[A]\nx=1\n[Б тариф]\r\ny=2\r\n  [ C ] comment\n"),
              (Names{"A", "Б тариф", "C"}));
    // Not headers: no closing bracket, a key whose value has brackets.
    EXPECT_EQ(names("[open\nk=[v]\n[ok]"), Names{"ok"});
    EXPECT_EQ(names("\xEF\xBB\xBF[TForm1]\nAb_Value=1\n"), Names{"TForm1"});
}

TEST(IniSections, ALaterSectionOfTheSameNameIsLeftOutAsEveryLookupFindsTheFirst) {
    const auto sections = iniSections("[A]\nx=1\n[b]\n[a]\nx=2\n[B]\n");
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].name, "A");
    EXPECT_EQ(sections[0].text, "[A]\nx=1\n");
    EXPECT_EQ(sections[1].name, "b");
    EXPECT_EQ(sections[1].text, "[b]\n");
}

TEST(IniSections, SectionsOfOneNameCanAllBeKept) {
    const auto sections = iniSections("[A]\nx=1\n[b]\n[a]\nx=2\n", SameNameSections::all);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[2].name, "a");
    EXPECT_EQ(sections[2].text, "[a]\nx=2\n");
}

TEST(IniSections, TextRunsToTheNextHeaderOrTheEnd) {
    const auto sections = iniSections("top=1\r\n[One]\r\nk=v\r\n\r\n[Two]\r\nk=w");
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].text, "[One]\r\nk=v\r\n\r\n");
    EXPECT_EQ(sections[1].text, "[Two]\r\nk=w");
}

} // namespace
} // namespace tariff
