#include "core/calc/number_text.h"

#include "tests/calc/named_case.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace tariff {
namespace {

using Limits = std::numeric_limits<Extended>;

struct GeneralCase {
    const char* name;
    Extended value;
    int precision;
    const char* expected;
};

class GeneralText : public testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralText, Writes) {
    const GeneralCase& c = GetParam();
    EXPECT_EQ(generalText(c.value, c.precision, ','), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GeneralText,
    testing::Values(
        GeneralCase{"Fraction", 28.5L, 18, "28,5"}, GeneralCase{"Hundredths", 0.05L, 18, "0,05"},
        GeneralCase{"Whole", 60.0L, 18, "60"}, GeneralCase{"SmallestFixed", 0.0001L, 18, "0,0001"},
        GeneralCase{"BelowFixed", 0.00005L, 18, "5E-5"}, GeneralCase{"Negative", -3.0L, 18, "-3"},
        GeneralCase{"Third", 1.0L / 3, 18, "0,333333333333333333"},
        GeneralCase{"TenToTwenty", 1e20L, 18, "1E20"}, GeneralCase{"Zero", 0.0L, 18, "0"},
        GeneralCase{"MinusZero", -0.0L, 18, "0"},
        GeneralCase{"LargestFixed", 1e17L, 18, "100000000000000000"},
        GeneralCase{"TenToEighteen", 1e18L, 18, "1E18"},
        GeneralCase{"EighteenDigitsInExponentForm", 123456789012345678901.0L, 18,
                    "1,23456789012345679E20"},
        GeneralCase{"NegativeExponentForm", -1.5e-10L, 18, "-1,5E-10"},
        GeneralCase{"StoredValueShowsItsDigits", 0xc.59999999ap+0L, 18, "12,3500000000058208"},
        GeneralCase{"FifteenDigitsHalfAway", 123456789012345678.0L, 15, "1,23456789012346E17"},
        GeneralCase{"FifteenDigitsCarryOut", 0.9999999999999999L, 15, "1"},
        GeneralCase{"FifteenDigitsTenToEighteen", 1e18L, 15, "1E18"},
        GeneralCase{"FifteenDigitsFixedUpToP", 123456789012345.0L, 15, "123456789012345"},
        GeneralCase{"FifteenDigitsExponentPastP", 1234567890123456.0L, 15, "1,23456789012346E15"},
        GeneralCase{"FifteenDigitsTrailingZerosDropped", 1.5e20L, 15, "1,5E20"},
        GeneralCase{"NaN", Limits::quiet_NaN(), 18, "NAN"},
        GeneralCase{"Infinity", Limits::infinity(), 18, "INF"},
        GeneralCase{"MinusInfinity", -Limits::infinity(), 15, "-INF"}),
    CaseName());

} // namespace
} // namespace tariff
