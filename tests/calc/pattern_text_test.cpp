#include "core/calc/number_text.h"

#include "core/calc/real48.h"

#include "tests/calc/named_case.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace tariff {
namespace {

using Limits = std::numeric_limits<Extended>;

constexpr NumberPattern kWhole = NumberPattern::required(0);    // "0"
constexpr NumberPattern kOne = NumberPattern::required(1);      // "0.0"
constexpr NumberPattern kFour = NumberPattern::required(4);     // "0.0000"
constexpr NumberPattern kUpToOne = NumberPattern::optional(1);  // "0.#"
constexpr NumberPattern kUpToFour = NumberPattern::optional(4); // "0.####"

Extended stored(Extended x) {
    return Real48::store(x).value();
}

struct PatternCase {
    const char* name;
    Extended value;
    NumberPattern pattern;
    const char* expected;
    char separator = '.';
};

class PatternText : public testing::TestWithParam<PatternCase> {};

TEST_P(PatternText, Writes) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(patternText(c.value, c.pattern, c.separator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PatternText,
    testing::Values(
        // A stored value's 18 digits tell on which side of the half it lies.
        PatternCase{"Stored12_35", stored(12.35L), kOne, "12.4"},
        PatternCase{"Stored12_45", stored(12.45L), kOne, "12.4"},
        PatternCase{"Stored0_35", stored(0.35L), kOne, "0.3"},
        PatternCase{"Stored1_05", stored(1.05L), kOne, "1.0"},
        // Exact binary halves round away from zero.
        PatternCase{"Half0_25", 0.25L, kOne, "0.3"}, PatternCase{"Half12_25", 12.25L, kOne, "12.3"},
        PatternCase{"HalfMinus12_5", -12.5L, kWhole, "-13"},
        PatternCase{"Half2_5", 2.5L, kWhole, "3"},
        PatternCase{"HalfMinus0_05", -0.05L, kOne, "-0.1"},
        // No sign when every kept digit is 0.
        PatternCase{"MinusZeroDigits0_04", -0.04L, kOne, "0.0"},
        PatternCase{"MinusZeroDigits0_004", -0.004L, kOne, "0.0"},
        PatternCase{"MinusBelowHalfWhole", -0.4L, kWhole, "0"},
        PatternCase{"MinusZero", -0.0L, kOne, "0.0"}, PatternCase{"Zero", 0.0L, kOne, "0.0"},
        PatternCase{"ZeroFour", 0.0L, kFour, "0.0000"},
        PatternCase{"ZeroOptional", 0.0L, kUpToFour, "0"},
        PatternCase{"DenormalHasNoDigits", -Limits::denorm_min(), kFour, "0.0000"},
        PatternCase{"CarryOut999_96", 999.96L, kOne, "1000.0"},
        PatternCase{"CarryFromNothing0_96", 0.96L, kWhole, "1"},
        PatternCase{"BelowHalf0_049999", 0.049999L, kOne, "0.0"},
        PatternCase{"NoDigitKept", 0.0004L, kOne, "0.0"},
        PatternCase{"FourZerosFilled", 0.1L, kFour, "0.1000"},
        PatternCase{"Optional0_05", 0.05L, kUpToFour, "0.05"},
        PatternCase{"Optional3", 3.0L, kUpToFour, "3"},
        PatternCase{"Optional2_00004", 2.00004L, kUpToFour, "2"},
        PatternCase{"Optional2_00005", 2.00005L, kUpToFour, "2.0001"},
        PatternCase{"OptionalCarryDropsSeparator", 0.96L, kUpToOne, "1"},
        PatternCase{"OptionalNegative", -28.75L, kUpToOne, "-28.8"},
        PatternCase{"CommaSeparator", 28.5L, kOne, "28,5", ','},
        PatternCase{"NoGrouping", 1234567.5L, kOne, "1234567.5"},
        // 1e17 + 0.5 is a tie in the 19th digit: the 18-digit form rounds it
        // to even first, so the half-away step sees no half.
        PatternCase{"TiesToEvenFirst", 100000000000000000.5L, kWhole, "100000000000000000"},
        PatternCase{"AllEighteenKept", 100000000000000000.0L, kOne, "100000000000000000.0"},
        PatternCase{"LargestFixed", 999999999999999999.0L, kWhole, "999999999999999999"},
        // From 10^18 on: general text with 15 digits.
        PatternCase{"TenToEighteen", 1e18L, kOne, "1E18"},
        PatternCase{"RoundsUpToTenToEighteen", 999999999999999999.5L, kWhole, "1E18"},
        PatternCase{"Huge", 1.5e20L, kOne, "1.5E20"},
        PatternCase{"HugeNegative", -1.23456789012345678e30L, kFour, "-1,23456789012346E30", ','},
        PatternCase{"NaN", Limits::quiet_NaN(), kOne, "NAN"},
        PatternCase{"Infinity", Limits::infinity(), kOne, "INF"},
        PatternCase{"MinusInfinity", -Limits::infinity(), kWhole, "-INF"}),
    CaseName());

// A Qt program takes the user's C locale, whose decimal point may be a comma;
// the digits must not depend on it.
TEST(PatternTextLocale, IgnoresTheProcessLocale) {
    const char* commaLocales[] = {"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};
    const char* found = nullptr;
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            found = name;
            break;
        }
    }
    if (found == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    const std::string pattern = patternText(stored(12.35L), kOne, '.');
    const std::string general = generalText(0.00005L, 18, '.');
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(pattern, "12.4") << found;
    EXPECT_EQ(general, "5E-5") << found;
}

TEST(IntegerText, WritesPlainDigits) {
    EXPECT_EQ(integerText(10), "10");
    EXPECT_EQ(integerText(1000), "1000");
    EXPECT_EQ(integerText(0), "0");
    EXPECT_EQ(integerText(-25), "-25");
}

} // namespace
} // namespace tariff
