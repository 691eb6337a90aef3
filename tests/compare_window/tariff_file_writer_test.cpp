/*
 * Writes tariffs to a file or to text and checks the result from the reader's side: names and
 * values have to survive a round trip through readTariffFile with the same decimal separator. The
 * other tests pin the exact text of a section, the names the writer refuses and the error from a
 * folder that takes no new file. sample() supplies the tariffs and expectSame() the comparison for
 * the round trip.
 */
#include "compare/tariff_file.h"
#include "compare/tariff_file_writer.h"

#include "calc/error.h"
#include "tests/support/examples.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tariff {
namespace {

// Values as the fields hold them: no more decimals than each field shows.
std::vector<NamedTariff> sample() {
    // A Cyrillic name with spaces, a price of four decimals and a negative price each try a
    // different part of the text form.
    NamedTariff odd{"Без абонентской платы", test::workedExample(28.7L)};
    odd.params.incoming.dayPrice = 0.0125L;
    odd.params.outgoing.nightPrice = -3;
    return {{"A", test::workedExample()}, std::move(odd), {"c", test::feeOnly(1e20L, 0)}};
}

void expectSame(const std::vector<NamedTariff>& expected, const std::vector<NamedTariff>& read) {
    // This has to be a fatal check: with fewer expected tariffs than read ones the loop would
    // index past the end.
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].name, expected[i].name);
        for (const ParamField& field : paramFields())
            EXPECT_EQ(field.valueIn(read[i].params), field.valueIn(expected[i].params))
                << read[i].name << ' ' << field.name;
    }
}

TEST(TariffFileWriter, SavedTariffsReadBackWithTheirNamesAndValues) {
    test::TempFolder folder;
    for (char separator : {',', '.'}) {
        const std::string path = folder.file(separator == ',' ? "comma.ini" : "point.ini");
        writeTariffFile(path, sample(), separator);
        expectSame(sample(), readTariffFile(path, separator).tariffs);
    }
}

TEST(TariffFileWriter, WritesTheSettingsStoreValueTexts) {
    const std::vector<NamedTariff> one{{"A", test::workedExample()}};
    const std::string text = tariffFileText(one, ',');
    EXPECT_TRUE(text.starts_with("[A]\nCurs_Value=28,2\nAb_Value=10\nInTotal_Value=50\n")) << text;
    EXPECT_NE(text.find("\nOutDay_Value=0,1\n"), std::string::npos) << text;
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
        // "B" is acceptable, so in the first five rows the first name alone causes the refusal. In
        // the last row the two names clash because case is ignored.
        const std::vector<NamedTariff> tariffs{{c.first, {}}, {c.second, {}}};
        EXPECT_THROW(tariffFileText(tariffs, ','), Error) << c.name;
    }
    EXPECT_TRUE(isTariffSectionName("Тариф (2)"));
}

TEST(TariffFileWriter, AnUnwritableFolderLeavesNoFileAndNamesIt) {
    test::TempFolder folder;
    const std::filesystem::path locked = folder.path() / "locked";
    std::filesystem::create_directory(locked);
    // Read and search without write: the folder can be entered, but no file can be created in it.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    try {
        writeTariffFile((locked / "x.ini").string(), sample(), ',');
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Unable to write to x.ini");
    }
    EXPECT_FALSE(std::filesystem::exists(locked / "x.ini"));
}

} // namespace
} // namespace tariff
