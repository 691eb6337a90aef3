#include "core/tariff/call_terms.h"
#include "core/tariff/tariff_terms.h"
#include "core/tariff_file/tariff_file.h"
#include "core/tariff_file/tariff_file_writer.h"
#include "tests/support/named_terms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tariff {
namespace {

std::string section(const std::string& extra) {
    return "[A]\nAb_Value=1\n" + extra;
}

// The calculator's inputs of a written tariff with Ab_Value=1, every other at 0.
constexpr const char* kWrittenInputs =
    "[A]\nDecimalSeparator=.\nCurs_Value=0\nAb_Value=1\nInTotal_Value=0\nInPoint_Value=0\n"
    "InDay_Value=0\nInNight_Value=0\nInNightProc_Value=0\nInFree_Value=0\nOutPoint_Value=0\n"
    "OutDay_Value=0\nOutNight_Value=0\nOutNightProc_Value=0\nOutFree_Value=0\n";

TEST(PlanTerms, EachKeyIsReadWithEitherSeparatorAndABadValueKeepsItsDefault) {
    const struct {
        const char* key;
        const char* text;
        Extended value; // the term's value read
        bool readable;
    } cases[] = {
        {"Currency", "RUB", kRub, true},
        {"Currency", " rub ", kRub, true},
        {"Currency", "USD", kUsd, true},
        {"Currency", "EUR", kUsd, false},
        {"Currency", "", kUsd, false},
        {"DailyFee", "12.5", 12.5L, true},
        {"DailyFee", "12,5", 12.5L, true},
        {"DailyFee", "-1", 0, false},
        {"DailyFee", "abc", 0, false},
        {"OutPackageMinutes", "500", 500, true},
        {"OutPackageMinutes", "500.5", 0, false},
        {"OutPackageMinutes", "1000000", 0, false},
        {"PackageSms", "100", 100, true},
        {"PackageSms", "-100", 0, false},
        {"SmsPrice", "2,5", 2.5L, true},
        {"SmsPrice", "0.0125", 0.0125L, true},
        {"PackageMegabytes", "15360", 15360, true},
        {"PackageMegabytes", "15 GB", 0, false},
        {"DataStepMegabytes", "100", 100, true},
        {"DataStepMegabytes", "0", 1, false},
        {"DataStepPrice", "9.9", 9.9L, true},
        {"InMinimumSeconds", "60", 60, true},
        {"InMinimumSeconds", "86401", 0, false},
        {"OutMinimumSeconds", "60", 60, true},
        {"OutConnectionFee", "1,2", 1.2L, true},
        {"BillingDay", "28", 28, true},
        {"BillingDay", "1", 1, true},
        {"BillingDay", "29", 1, false},
        {"BillingDay", "0", 1, false},
    };
    for (const auto& c : cases) {
        const std::string text = section(std::string(c.key) + "=" + c.text + "\n");
        const TariffFileContents contents = tariffFileContents(text, "f", '.');
        ASSERT_EQ(contents.tariffs.size(), 1u) << c.key << "=" << c.text;
        EXPECT_EQ(tariffTerm(c.key).valueIn(contents.tariffs[0]), c.value)
            << c.key << "=" << c.text;
        EXPECT_EQ(contents.hasForeignContent, !c.readable) << c.key << "=" << c.text;
        const bool named = std::ranges::any_of(contents.notices, [&](const std::string& notice) {
            return notice.find(std::string(c.key) + "=«") != std::string::npos;
        });
        EXPECT_EQ(named, !c.readable) << c.key << "=" << c.text;
    }
}

TEST(PlanTerms, FreeNumbersAreDigitPrefixes) {
    const struct {
        const char* text;
        std::optional<NumberPrefixes> prefixes;
    } cases[] = {
        {"7916", NumberPrefixes{"7916"}},
        {"7916,7495", NumberPrefixes{"7916", "7495"}},
        {" +7 916 , 8 (495) ", NumberPrefixes{"7916", "8495"}},
        {"8 (916) 123-45-67", NumberPrefixes{"79161234567"}},
        {"", NumberPrefixes{}},
        {"  ", NumberPrefixes{}},
        {"7916,,7495", std::nullopt},
        {"7916,", std::nullopt},
        {"79x16", std::nullopt},
        {"+", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberPrefixes(c.text), c.prefixes) << c.text;

    const TariffFileContents good =
        tariffFileContents(section("FreeNumbers=7916, 8 (495)\n"), "f", '.');
    const TariffTerm& free = tariffTerm("FreeNumbers");
    EXPECT_EQ(free.prefixesIn(good.tariffs.at(0).terms), (NumberPrefixes{"7916", "8495"}));
    EXPECT_TRUE(good.notices.empty());

    const TariffFileContents bad = tariffFileContents(section("FreeNumbers=7916;7495\n"), "f", '.');
    EXPECT_TRUE(free.prefixesIn(bad.tariffs.at(0).terms).empty());
    EXPECT_EQ(bad.notices,
              std::vector<std::string>{"Не прочитаны условия тарифа («A»: FreeNumbers=«7916;7495» "
                                       "(по умолчанию: нет)); вместо них взяты значения по "
                                       "умолчанию."});
    EXPECT_TRUE(bad.hasForeignContent);
}

TEST(PlanTerms, WrittenOnlyWhenTheyDifferFromTheirDefaults) {
    const TariffTerm& free = tariffTerm("FreeNumbers");
    const struct {
        const char* name;
        NamedTariff tariff;
        const char* after; // what follows the inputs
    } cases[] = {
        {"all at their defaults", test::tariffOf("A", {{"Ab", 1}}), ""},
        {"defaults set explicitly",
         test::tariffOf(
             "A", {{"Ab", 1}, {"Currency", kUsd}, {"DataStepMegabytes", 1}, {"BillingDay", 1}}),
         ""},
        {"rubles", test::tariffOf("A", {{"Ab", 1}, {"Currency", kRub}}), "Currency=RUB\n"},
        {"every key",
         test::tariffOf("A", {{"Ab", 1},
                              {"Currency", kRub},
                              {"DailyFee", 15.5L},
                              {"OutPackageMinutes", 500},
                              {"PackageSms", 100},
                              {"SmsPrice", 2.5L},
                              {"PackageMegabytes", 15360},
                              {"DataStepMegabytes", 100},
                              {"DataStepPrice", 10},
                              {"InMinimumSeconds", 1},
                              {"OutMinimumSeconds", 60},
                              {"OutConnectionFee", 0.25L},
                              {"BillingDay", 28},
                              {"OutGraceSeconds", 3}}),
         "OutGraceSeconds=3\nCurrency=RUB\nDailyFee=15.5\nOutPackageMinutes=500\nPackageSms=100\n"
         "SmsPrice=2.5\nPackageMegabytes=15360\nDataStepMegabytes=100\nDataStepPrice=10\n"
         "InMinimumSeconds=1\nOutMinimumSeconds=60\nOutConnectionFee=0.25\n"
         "FreeNumbers=7916,7495\nBillingDay=28\n"},
    };
    for (const auto& c : cases) {
        NamedTariff tariff = c.tariff;
        if (std::string(c.name) == "every key")
            free.setPrefixesIn(tariff.terms, {"7916", "7495"});
        const std::string text = tariffFileText(std::vector{tariff});
        EXPECT_EQ(text, std::string(kWrittenInputs) + c.after) << c.name;
        // Read back with the other separator as the locale's: the same tariff.
        const TariffFileContents read = tariffFileContents(text, "f", ',');
        ASSERT_EQ(read.tariffs.size(), 1u) << c.name;
        EXPECT_EQ(read.tariffs[0].terms, tariff.terms) << c.name;
        EXPECT_FALSE(read.hasForeignContent) << c.name;
        EXPECT_TRUE(read.notices.empty()) << c.name;
    }
}

// Every plan term is priced by the replay by billing month: a tariff that
// sets one, or a currency alone, reads without a notice.
TEST(PlanTerms, ReadWithoutANotice) {
    const TariffFileContents set = tariffFileContents(
        "[A]\nAb_Value=1\nOutPackageMinutes=500\nCurrency=RUB\nFreeNumbers=7916\n"
        "[B]\nAb_Value=1\nBillingDay=1\nDataStepMegabytes=1\n"
        "[C]\nAb_Value=1\nDailyFee=10\nBillingDay=15\n",
        "f", '.');
    EXPECT_TRUE(set.notices.empty());
    EXPECT_TRUE(tariffFileContents(section("Currency=RUB\n"), "f", '.').notices.empty());
}

// A file of tariffs without any plan key reads and writes byte for byte as
// the writer wrote it before the keys existed.
TEST(PlanTerms, AFileWithoutThemReadsAndWritesAsBefore) {
    const std::string before =
        "[Old]\nDecimalSeparator=.\nCurs_Value=95.5\nAb_Value=7\nInTotal_Value=40\n"
        "InPoint_Value=60\nInDay_Value=0\nInNight_Value=0\nInNightProc_Value=10\n"
        "InFree_Value=5\nOutPoint_Value=1\nOutDay_Value=0.0125\nOutNight_Value=0.01\n"
        "OutNightProc_Value=20\nOutFree_Value=3\nNightStart=23:00\nNightEnd=07:00\n"
        "OutGraceSeconds=3\n"
        "\n"
        "[Plain]\nDecimalSeparator=.\nCurs_Value=0\nAb_Value=1\nInTotal_Value=0\n"
        "InPoint_Value=0\nInDay_Value=0\nInNight_Value=0\nInNightProc_Value=0\nInFree_Value=0\n"
        "OutPoint_Value=0\nOutDay_Value=0\nOutNight_Value=0\nOutNightProc_Value=0\n"
        "OutFree_Value=0\n";
    const TariffFileContents read = tariffFileContents(before, "f", ',');
    ASSERT_EQ(read.tariffs.size(), 2u);
    EXPECT_FALSE(read.hasForeignContent);
    EXPECT_TRUE(read.notices.empty());
    for (const NamedTariff& tariff : read.tariffs) {
        for (const TariffTerm& term : otherTerms()) {
            if (term.name != "NightStart" && term.name != "NightEnd" &&
                term.name != "OutGraceSeconds") {
                EXPECT_TRUE(term.isDefaultIn(tariff)) << tariff.name << " " << term.name;
            }
        }
    }
    EXPECT_EQ(tariffFileText(read.tariffs), before);
}

} // namespace
} // namespace tariff
