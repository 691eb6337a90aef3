#include "core/plan/billing_months.h"
#include "core/plan/free_numbers.h"
#include "core/plan/sms_parts.h"

#include "tests/calc/named_case.h"

#include <date/date.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tariff {
namespace {

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct SmsCase {
    const char* name;
    std::string text;
    std::uint64_t parts;
};

class SmsPartsTest : public testing::TestWithParam<SmsCase> {};

TEST_P(SmsPartsTest, CountsThePartsAPhoneSends) {
    EXPECT_EQ(smsParts(GetParam().text), GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SmsPartsTest,
    testing::Values(
        SmsCase{"Empty", "", 1}, SmsCase{"Latin160", repeated("a", 160), 1},
        SmsCase{"Latin161", repeated("a", 161), 2}, SmsCase{"Latin306", repeated("a", 306), 2},
        SmsCase{"Latin307", repeated("a", 307), 3},
        // Accented letters of the default alphabet are one septet each.
        SmsCase{"DefaultAccents160", repeated("é", 160), 1},
        // An extension character takes two septets: 158 + 2 = 160, 159 + 2 = 161.
        SmsCase{"Extension160", repeated("a", 158) + "{", 1},
        SmsCase{"Extension161", repeated("a", 159) + "€", 2},
        SmsCase{"Extensions80", repeated("[", 80), 1},
        SmsCase{"Extensions81", repeated("]", 81), 2}, SmsCase{"Cyrillic70", repeated("я", 70), 1},
        SmsCase{"Cyrillic71", repeated("я", 71), 2}, SmsCase{"Cyrillic134", repeated("Ж", 134), 2},
        SmsCase{"Cyrillic135", repeated("Ж", 135), 3},
        // One letter outside the alphabet makes the whole text UTF-16: 101 units.
        SmsCase{"MixedLatinCyrillic", repeated("a", 100) + "я", 2},
        SmsCase{"NotInAlphabet70", "ê" + repeated("a", 69), 1},
        // An emoji is two UTF-16 code units.
        SmsCase{"Emoji35", repeated("😀", 35), 1}, SmsCase{"Emoji36", repeated("😀", 36), 2},
        SmsCase{"BrokenByte", "abc\xff", 1},
        SmsCase{"BrokenByte71", repeated("a", 70) + "\xff", 2}),
    CaseName{});

// "YYYY-MM-DD" as days since 1970-01-01.
std::int32_t day(const std::string& text) {
    const date::year_month_day date{
        date::year{std::stoi(text.substr(0, 4))},
        date::month{static_cast<unsigned>(std::stoi(text.substr(5, 2)))},
        date::day{static_cast<unsigned>(std::stoi(text.substr(8, 2)))}};
    return static_cast<std::int32_t>(date::sys_days{date}.time_since_epoch().count());
}

struct MonthsCase {
    const char* name;
    const char* first;
    const char* last;
    unsigned billingDay;
    std::vector<std::pair<const char*, const char*>> months;
};

class BillingMonthsTest : public testing::TestWithParam<MonthsCase> {};

TEST_P(BillingMonthsTest, AreTheWholeMonthsOfThePeriod) {
    const MonthsCase& c = GetParam();
    std::vector<BillingMonth> expected;
    for (const auto& [first, last] : c.months)
        expected.push_back({day(first), day(last)});
    EXPECT_EQ(wholeBillingMonths(day(c.first), day(c.last), c.billingDay), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, BillingMonthsTest,
    testing::Values(
        MonthsCase{"ThreeCalendarMonths",
                   "2026-09-01",
                   "2026-11-30",
                   1,
                   {{"2026-09-01", "2026-09-30"},
                    {"2026-10-01", "2026-10-31"},
                    {"2026-11-01", "2026-11-30"}}},
        MonthsCase{"LateStartDropsThePartMonth",
                   "2026-09-05",
                   "2026-11-30",
                   1,
                   {{"2026-10-01", "2026-10-31"}, {"2026-11-01", "2026-11-30"}}},
        MonthsCase{"EarlyEndDropsThePartMonth",
                   "2026-09-01",
                   "2026-11-29",
                   1,
                   {{"2026-09-01", "2026-09-30"}, {"2026-10-01", "2026-10-31"}}},
        MonthsCase{"MidMonthDay",
                   "2026-09-01",
                   "2026-11-30",
                   15,
                   {{"2026-09-15", "2026-10-14"}, {"2026-10-15", "2026-11-14"}}},
        MonthsCase{"Day28AcrossFebruary",
                   "2027-01-28",
                   "2027-03-27",
                   28,
                   {{"2027-01-28", "2027-02-27"}, {"2027-02-28", "2027-03-27"}}},
        MonthsCase{"LeapFebruary", "2028-02-01", "2028-02-29", 1, {{"2028-02-01", "2028-02-29"}}},
        MonthsCase{"AcrossTheYear",
                   "2026-12-10",
                   "2027-02-09",
                   10,
                   {{"2026-12-10", "2027-01-09"}, {"2027-01-10", "2027-02-09"}}},
        MonthsCase{"ExactlyOne", "2026-09-01", "2026-09-30", 1, {{"2026-09-01", "2026-09-30"}}},
        MonthsCase{"NoneWhole", "2026-09-02", "2026-10-01", 1, {}},
        MonthsCase{"OneDay", "2026-09-01", "2026-09-01", 1, {}},
        MonthsCase{"DayZeroIsNoBillingDay", "2026-09-01", "2026-11-30", 0, {}},
        MonthsCase{"Day29IsNoBillingDay", "2026-09-01", "2026-11-30", 29, {}}),
    CaseName{});

TEST(BillingMonthsTest, CountTheirDays) {
    const std::vector<BillingMonth> months =
        wholeBillingMonths(day("2027-01-28"), day("2027-03-27"), 28);
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0].days(), 31);
    EXPECT_EQ(months[1].days(), 28);
}

struct DigitsCase {
    const char* name;
    const char* number;
    const char* digits;
};

class ComparedDigitsTest : public testing::TestWithParam<DigitsCase> {};

TEST_P(ComparedDigitsTest, DropNonDigitsAndTheTrunkPrefix) {
    EXPECT_EQ(comparedDigits(GetParam().number), GetParam().digits);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ComparedDigitsTest,
    testing::Values(DigitsCase{"DomesticWithBrackets", "8 (916) 123-45-67", "79161234567"},
                    DigitsCase{"International", "+7 916 123 45 67", "79161234567"},
                    DigitsCase{"Plain", "79161234567", "79161234567"},
                    DigitsCase{"DomesticPlain", "89161234567", "79161234567"},
                    DigitsCase{"EightWithNineDigitsStays", "8916123456", "8916123456"},
                    DigitsCase{"EightWithElevenDigitsStays", "880012345678", "880012345678"},
                    DigitsCase{"Foreign", "+44 20 7946 0958", "442079460958"},
                    DigitsCase{"ShortService", "*100#", "100"}, DigitsCase{"NoDigits", "Мама", ""}),
    CaseName{});

TEST(FreeNumbersTest, MatchAnyPrefix) {
    EXPECT_TRUE(startsWithAny("79161234567", {"7916"}));
    EXPECT_TRUE(startsWithAny("79161234567", {"7495", "7916"}));
    EXPECT_TRUE(startsWithAny("79161234567", {"79161234567"}));
    EXPECT_FALSE(startsWithAny("79161234567", {"7495"}));
    EXPECT_FALSE(startsWithAny("79161234567", {"791612345678"}));
    EXPECT_FALSE(startsWithAny("79161234567", {""}));
    EXPECT_FALSE(startsWithAny("79161234567", {}));
    EXPECT_FALSE(startsWithAny("", {"7"}));
}

} // namespace
} // namespace tariff
