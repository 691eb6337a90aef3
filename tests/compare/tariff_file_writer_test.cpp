#include "core/tariff_file/tariff_file.h"
#include "core/tariff_file/tariff_file_writer.h"

#include "core/calc/error.h"
#include "tests/support/examples.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tariff {
namespace {

// Values as the fields hold them: no more decimals than each field shows.
std::vector<NamedTariff> sample() {
    NamedTariff odd{"Без абонентской платы", test::workedExample(28.7L)};
    odd.params.incoming.dayPrice = 0.0125L;
    odd.params.outgoing.nightPrice = -3;
    return {{"A", test::workedExample()}, std::move(odd), {"c", test::feeOnly(1e20L, 0)}};
}

void expectSame(const std::vector<NamedTariff>& expected, const std::vector<NamedTariff>& read) {
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].name, expected[i].name);
        for (const TariffTerm& field : inputTerms())
            EXPECT_EQ(field.valueIn(read[i].params), field.valueIn(expected[i].params))
                << read[i].name << ' ' << field.name;
    }
}

// Whatever the locale of the saving and of the reading.
TEST(TariffFileWriter, SavedTariffsReadBackWithTheirNamesAndValuesUnderAnySeparator) {
    test::TempFolder folder;
    const std::string path = folder.file("saved.ini");
    writeTariffFile(path, sample());
    for (char separator : {',', '.'}) {
        const TariffFileContents read = readTariffFile(path, separator);
        expectSame(sample(), read.tariffs);
        EXPECT_TRUE(read.notices.empty()) << separator;
        EXPECT_FALSE(read.hasForeignContent) << separator;
    }
}

TEST(TariffFileWriter, WritesTheSettingsStoreValueTextsWithTheSeparatorRecorded) {
    const std::vector<NamedTariff> two{{"A", test::workedExample()}, {"B", {}}};
    const std::string text = tariffFileText(two);
    EXPECT_TRUE(text.starts_with("[A]\nDecimalSeparator=.\nCurs_Value=28.2\nAb_Value=10\n"
                                 "InTotal_Value=50\n"))
        << text;
    EXPECT_NE(text.find("\nOutDay_Value=0.1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n\n[B]\nDecimalSeparator=.\nCurs_Value=0\n"), std::string::npos) << text;
}

TEST(TariffFileWriter, RefusesNamesThatWouldNotReadBack) {
    const struct {
        const char* name;
        const char* first;
        const char* second;
    } cases[] = {
        {"empty", "", "B"},
        {"bracket", "a]b", "B"},
        {"line break", "a\nb", "B"},
        {"leading blank", " a", "B"},
        {"the window's own section", "tform1", "B"},
        {"same name in another case", "Tariff", "TARIFF"},
    };
    for (const auto& c : cases) {
        const std::vector<NamedTariff> tariffs{{c.first, {}}, {c.second, {}}};
        EXPECT_THROW(tariffFileText(tariffs), Error) << c.name;
    }
    EXPECT_TRUE(isTariffSectionName("Тариф (2)"));
}

TEST(TariffFileWriter, AnUnwritableFolderLeavesNoFileAndNamesIt) {
    test::TempFolder folder;
    const std::filesystem::path locked = folder.path() / "locked";
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    try {
        writeTariffFile((locked / "x.ini").string(), sample());
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Unable to write to x.ini");
    }
    EXPECT_FALSE(std::filesystem::exists(locked / "x.ini"));
}

} // namespace
} // namespace tariff
