#include "core/tariff/call_terms.h"
#include "core/tariff_file/tariff_file.h"
#include "core/tariff_file/tariff_file_writer.h"
#include "tests/support/named_terms.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tariff {
namespace {

TEST(CallTerms, ClockTextsAreHoursAndMinutesOfTheDay) {
    const struct {
        const char* text;
        std::optional<int> minutes;
    } cases[] = {
        {"22:00", 1320}, {"08:00", 480}, {"8:00", 480}, {"00:00", 0},   {"23:59", 1439},
        {"24:00", {}},   {"12:60", {}},  {"800", {}},   {"8:0", {}},    {"08:00:00", {}},
        {"", {}},        {" 8:00", {}},  {"-1:00", {}}, {"０8:00", {}}, {"08-00", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clockMinutes(c.text), c.minutes) << c.text;
    EXPECT_EQ(clockText(0), "00:00");
    EXPECT_EQ(clockText(1439), "23:59");
    EXPECT_EQ(clockText(480), "08:00");
}

TEST(CallTerms, GraceIsWholeSecondsUpToADay) {
    const struct {
        const char* text;
        std::optional<std::uint32_t> seconds;
    } cases[] = {
        {"0", 0u},   {"3", 3u},  {"007", 7u}, {"86400", 86400u},  {"86401", {}}, {"", {}},
        {"3.0", {}}, {"-3", {}}, {"3 ", {}},  {"4294967299", {}}, {"1e3", {}},   {"9999999", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeNumber(c.text, 0, CallTerms::kMaxGraceSeconds), c.seconds) << c.text;
}

TEST(CallTerms, NightWindowHoldsItsStartAndNotItsEnd) {
    auto terms = [](int start, int end) {
        CallTerms t;
        t.nightStartMinute = start;
        t.nightEndMinute = end;
        return t;
    };
    const struct {
        const char* name;
        CallTerms terms;
        std::uint32_t second;
        bool night;
    } cases[] = {
        {"21:59:59 before a 22-08 window", CallTerms{}, 79199, false},
        {"22:00:00 starts it", CallTerms{}, 79200, true},
        {"midnight inside it", CallTerms{}, 0, true},
        {"07:59:59 inside it", CallTerms{}, 28799, true},
        {"08:00:00 ends it", CallTerms{}, 28800, false},
        {"noon outside it", CallTerms{}, 43200, false},
        {"01-06: 00:59:59 outside", terms(60, 360), 3599, false},
        {"01-06: 01:00:00 inside", terms(60, 360), 3600, true},
        {"01-06: 05:59:59 inside", terms(60, 360), 21599, true},
        {"01-06: 06:00:00 outside", terms(60, 360), 21600, false},
        {"01-06: 23:00 outside", terms(60, 360), 82800, false},
        {"start = end: no night at its start", terms(600, 600), 36000, false},
        {"start = end: no night at midnight", terms(0, 0), 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.terms.isNight(c.second), c.night) << c.name;
}

std::string section(const std::string& extra) {
    return "[A]\nAb_Value=1\n" + extra;
}

// The four call terms, by name.
CallTerms terms(Extended nightStart, Extended nightEnd, Extended inGrace, Extended outGrace) {
    return test::callTermsOf({{"NightStart", nightStart},
                              {"NightEnd", nightEnd},
                              {"InGraceSeconds", inGrace},
                              {"OutGraceSeconds", outGrace}});
}

TEST(CallTerms, ReadFromATariffsSectionBesideItsValues) {
    const struct {
        const char* name;
        std::string text;
        CallTerms terms;
        bool foreign;
        std::vector<std::string> notices;
    } cases[] = {
        {"none: the defaults", section(""), terms(22 * 60, 8 * 60, 0, 0), false, {}},
        {"all four",
         section("NightStart=23:30\nNightEnd=7:00\nInGraceSeconds=5\nOutGraceSeconds=3\n"),
         terms(23 * 60 + 30, 7 * 60, 5, 3),
         false,
         {}},
        {"keys in any case, blanks around values",
         section("nightstart = 01:00\nNIGHTEND=06:00\n"),
         terms(60, 360, 0, 0),
         false,
         {}},
        {"no night", section("NightStart=00:00\nNightEnd=00:00\n"), terms(0, 0, 0, 0), false, {}},
        {"unreadable values keep their defaults and are named",
         section("NightStart=25:00\nInGraceSeconds=-3\nOutGraceSeconds=2\n"),
         terms(22 * 60, 8 * 60, 0, 2),
         true,
         {"Не прочитаны условия тарифа («A»: NightStart=«25:00» (по умолчанию: 22:00); «A»: "
          "InGraceSeconds=«-3» (по умолчанию: 0)); вместо них взяты значения по умолчанию."}},
    };
    for (const auto& c : cases) {
        const TariffFileContents contents = tariffFileContents(c.text, "f", '.');
        ASSERT_EQ(contents.tariffs.size(), 1u) << c.name;
        EXPECT_EQ(contents.tariffs[0].terms, c.terms) << c.name;
        EXPECT_EQ(contents.hasForeignContent, c.foreign) << c.name;
        EXPECT_EQ(contents.notices, c.notices) << c.name;
    }
}

TEST(CallTerms, AnUnreadableValueIsShownWithoutControlsAndCutShort) {
    const TariffFileContents contents = tariffFileContents(
        section("NightEnd=\x1b[2J\nNightStart=ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ\n"), "f", '.');
    ASSERT_EQ(contents.notices.size(), 1u);
    EXPECT_EQ(contents.notices[0],
              "Не прочитаны условия тарифа («A»: NightStart=«ЖЖЖЖЖЖЖЖЖЖЖЖ…» (по умолчанию: "
              "22:00); «A»: NightEnd=«?[2J» (по умолчанию: 08:00)); вместо них взяты значения по "
              "умолчанию.");
}

TEST(CallTerms, ManyUnreadableTermsAreNamedInOneNotice) {
    std::string text;
    for (int i = 0; i < 7; ++i)
        text += "[T" + std::to_string(i) + "]\nAb_Value=1\nOutGraceSeconds=x\n";
    const TariffFileContents contents = tariffFileContents(text, "f", '.');
    ASSERT_EQ(contents.notices.size(), 1u);
    EXPECT_NE(contents.notices[0].find("«T4»: OutGraceSeconds=«x» (по умолчанию: 0) и ещё 2)"),
              std::string::npos)
        << contents.notices[0];
}

TEST(CallTerms, WrittenOnlyWhenTheyDifferFromTheDefaults) {
    NamedTariff plain{"A", {}, {}};
    NamedTariff night{"B", {}, {}};
    night.terms.nightStartMinute = 23 * 60;
    NamedTariff grace{"C", {}, {}};
    grace.terms.outgoingGraceSeconds = 3;
    const std::string plainText = tariffFileText(std::vector{plain});
    EXPECT_EQ(plainText.find("NightStart"), std::string::npos) << plainText;
    EXPECT_EQ(plainText.find("GraceSeconds"), std::string::npos) << plainText;
    EXPECT_TRUE(tariffFileText(std::vector{night})
                    .ends_with("OutFree_Value=0\nNightStart=23:00\nNightEnd=08:00\n"));
    EXPECT_TRUE(
        tariffFileText(std::vector{grace}).ends_with("OutFree_Value=0\nOutGraceSeconds=3\n"));

    const std::vector<NamedTariff> all{plain, night, grace};
    const TariffFileContents read = tariffFileContents(tariffFileText(all), "f", ',');
    ASSERT_EQ(read.tariffs.size(), 3u);
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(read.tariffs[i].terms, all[i].terms) << all[i].name;
    EXPECT_FALSE(read.hasForeignContent);
    EXPECT_TRUE(read.notices.empty());
}

} // namespace
} // namespace tariff
