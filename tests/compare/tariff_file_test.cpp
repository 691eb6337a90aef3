#include "compare/tariff_file.h"

#include "results/file_error.h"
#include "tests/support/examples.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace tariff {
namespace {

// The window's settings file for the worked example, as a save writes it
// where the separator is ",".
constexpr const char* kWorkedExampleIni = "[TForm1]\r\n"
                                          "Flags=0\r\n"
                                          "ShowCmd=1\r\n"
                                          "MinMaxPos=0,0,0,0\r\n"
                                          "NormPos=188,162,861,636\r\n"
                                          "Ab_Value=10\r\n"
                                          "Curs_Value=28,2\r\n"
                                          "InDay_Value=0,05\r\n"
                                          "InNight_Value=0,05\r\n"
                                          "InPoint_Value=30\r\n"
                                          "InTotal_Value=50\r\n"
                                          "InNightProc_Value=0\r\n"
                                          "InFree_Value=10\r\n"
                                          "OutDay_Value=0,1\r\n"
                                          "OutNight_Value=0,05\r\n"
                                          "OutNightProc_Value=20\r\n"
                                          "OutPoint_Value=60\r\n"
                                          "OutFree_Value=0\r\n";

void expectSameParameters(const TariffParameters& a, const TariffParameters& b) {
    for (const ParamField& field : paramFields())
        EXPECT_EQ(field.valueIn(a), field.valueIn(b)) << field.name;
}

TEST(TariffFile, TheWindowsSettingsFileIsOneTariffNamedAfterTheFile) {
    test::TempFolder folder;
    const std::string path = folder.file("tariff.INI");
    test::writeBytes(path, kWorkedExampleIni);
    const auto tariffs = readTariffFile(path, ',').tariffs;
    ASSERT_EQ(tariffs.size(), 1u);
    EXPECT_EQ(tariffs[0].name, "tariff");
    expectSameParameters(tariffs[0].params, test::workedExample());
}

TEST(TariffFile, EverySectionWithAValueKeyIsATariffInFileOrder) {
    const auto tariffs = tariffFileContents("[Other]\nkey=1\n"
                                            "[Мой тариф]\nAb_Value=15\n"
                                            "[tform1]\ncurs_value=30\n"
                                            "[Мой тариф]\nAb_Value=99\n",
                                            "rates", '.')
                             .tariffs;
    ASSERT_EQ(tariffs.size(), 2u);
    EXPECT_EQ(tariffs[0].name, "Мой тариф");
    EXPECT_EQ(tariffs[0].params.monthlyFee, 15); // the first section of a name counts
    EXPECT_EQ(tariffs[1].name, "rates");
    EXPECT_EQ(tariffs[1].params.exchangeRate, 30);
}

TEST(TariffFile, ValuesAreReadAsTheWindowsFieldsReadThem) {
    const auto tariffs = tariffFileContents("[T]\n"
                                            "Curs_Value= 28,75 \n" // one decimal: 28.8
                                            "OutPoint_Value=2,5\n" // whole: 3
                                            "InDay_Value=0.05\n"   // the other separator: 0
                                            "InNight_Value=abc\n",
                                            "", ',')
                             .tariffs;
    ASSERT_EQ(tariffs.size(), 1u);
    const TariffParameters& p = tariffs[0].params;
    EXPECT_EQ(p.exchangeRate, 28.8L);
    EXPECT_EQ(p.outgoing.billingUnitSeconds, 3);
    EXPECT_EQ(p.incoming.dayPrice, 0);
    EXPECT_EQ(p.incoming.nightPrice, 0);
    EXPECT_EQ(p.monthlyFee, 0); // missing
}

TEST(TariffFile, NoTariffInAnEmptyFileOrOneWithoutValueKeys) {
    EXPECT_TRUE(tariffFileContents("", "x", '.').tariffs.empty());
    EXPECT_TRUE(
        tariffFileContents("[TForm1]\nFlags=0\nNormPos=1,2,3,4\n", "x", '.').tariffs.empty());
}

TEST(TariffFile, AFileThatCannotBeReadGivesTheWindowsFileError) {
    test::TempFolder folder;
    try {
        readTariffFile(folder.file("missing.ini"), '.');
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.message(), "File not found");
    }
    try {
        readTariffFile(folder.path().string(), '.');
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.message(), "File access denied");
    }
}

TEST(TariffFile, StemIsTheNameWithoutFolderAndExtension) {
    EXPECT_EQ(tariffFileStem("/home/u/.config/tariff.INI"), "tariff");
    EXPECT_EQ(tariffFileStem("My.Rates.ini"), "My.Rates");
    EXPECT_EQ(tariffFileStem("rates"), "rates");
}

} // namespace
} // namespace tariff
