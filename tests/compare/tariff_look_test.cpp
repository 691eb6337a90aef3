#include "core/tariff_file/tariff_file.h"
#include "core/tariff_file/tariff_file_writer.h"
#include "core/tariff_file/tariff_look.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tariff {
namespace {

TEST(TariffLook, TheKeyHoldsTheLooksNumberFromOneToAHundred) {
    const struct {
        const char* text;
        std::optional<std::size_t> look;
    } cases[] = {
        {"1", 0},
        {"20", 19},
        {"100", 99},
        {"0", std::nullopt},
        {"101", std::nullopt},
        {"007", std::nullopt},
        {"-3", std::nullopt},
        {"3 ", std::nullopt},
        {"", std::nullopt},
        {"1e2", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lookNumber(c.text), c.look) << c.text;
    EXPECT_EQ(lookText(0), "1");
    EXPECT_EQ(lookText(99), "100");
}

TEST(TariffLook, ReadFromATariffsSectionWhenThereIsOne) {
    const struct {
        const char* name;
        std::string text;
        std::optional<std::size_t> look;
        bool foreign;
    } cases[] = {
        {"none", "[A]\nAb_Value=1\n", std::nullopt, false},
        {"the fifth", "[A]\nAb_Value=1\nColour=5\n", 4, false},
        {"any case, blanks around", "[A]\ncolour = 12\nAb_Value=1\n", 11, false},
        // Saving would replace what is not a look, so the file is kept.
        {"not a look", "[A]\nAb_Value=1\nColour=красный\n", std::nullopt, true},
        {"past the looks", "[A]\nAb_Value=1\nColour=101\n", std::nullopt, true},
        {"given twice: the first", "[A]\nAb_Value=1\nColour=2\nColour=3\n", 1, true},
    };
    for (const auto& c : cases) {
        const TariffFileContents contents = tariffFileContents(c.text, "f", '.');
        ASSERT_EQ(contents.tariffs.size(), 1u) << c.name;
        EXPECT_EQ(contents.tariffs[0].look, c.look) << c.name;
        EXPECT_EQ(contents.hasForeignContent, c.foreign) << c.name;
        EXPECT_TRUE(contents.notices.empty()) << c.name;
    }
    // A section of nothing but a look is no tariff.
    const TariffFileContents onlyLook = tariffFileContents("[A]\nColour=2\n", "f", '.');
    EXPECT_TRUE(onlyLook.tariffs.empty());
}

// A tariff without a look is written as before there were looks; one with
// a look gets its key last, and reads back with it.
TEST(TariffLook, WrittenOnlyForATariffThatHasOne) {
    NamedTariff plain{"A", {}, {}};
    NamedTariff coloured{"B", {}, {}};
    coloured.look = 20;
    NamedTariff both{"C", {}, {}};
    both.terms.outgoingGraceSeconds = 3;
    both.look = 0;
    const std::string plainText = tariffFileText(std::vector{plain});
    EXPECT_EQ(plainText.find("Colour"), std::string::npos) << plainText;
    EXPECT_TRUE(plainText.ends_with("OutFree_Value=0\n")) << plainText;
    EXPECT_TRUE(tariffFileText(std::vector{coloured}).ends_with("OutFree_Value=0\nColour=21\n"));
    EXPECT_TRUE(tariffFileText(std::vector{both})
                    .ends_with("OutFree_Value=0\nOutGraceSeconds=3\nColour=1\n"));

    const std::vector<NamedTariff> all{plain, coloured, both};
    const TariffFileContents read = tariffFileContents(tariffFileText(all), "f", '.');
    ASSERT_EQ(read.tariffs.size(), 3u);
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(read.tariffs[i].look, all[i].look) << all[i].name;
    EXPECT_FALSE(read.hasForeignContent);
}

} // namespace
} // namespace tariff
