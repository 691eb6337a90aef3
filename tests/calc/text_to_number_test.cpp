#include "core/calc/number_text.h"

#include "core/calc/error.h"

#include "tests/calc/named_case.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

namespace tariff {
namespace {

struct ValueCase {
    const char* name;
    std::string_view text;
    char separator;
    Extended expected;
};

class TextToNumber : public testing::TestWithParam<ValueCase> {};

TEST_P(TextToNumber, Converts) {
    const ValueCase& c = GetParam();
    const Extended value = textToNumber(c.text, c.separator);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(std::signbit(value), std::signbit(c.expected));
}

// Up to 19 digits and 10^27 the result is the extended value nearest to the
// decimal number, which is what the compiler makes of the same literal.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToNumber,
    testing::Values(
        ValueCase{"CommaDecimal", "28,5", ',', 28.5L}, ValueCase{"Whole", "12", ',', 12.0L},
        ValueCase{"Spaces", " 12 ", ',', 12.0L},
        ValueCase{"ManySpaces", "   -1,25E+2   ", ',', -125.0L},
        ValueCase{"Exponent", "1e-3", ',', 0.001L},
        ValueCase{"BareExponentLetter", "1E", ',', 1.0L},
        ValueCase{"BareExponentSign", "1e-", ',', 1.0L},
        ValueCase{"TrailingSeparator", "12,", ',', 12.0L},
        ValueCase{"LeadingSeparator", ",5", ',', 0.5L}, ValueCase{"LoneSeparator", ",", ',', 0.0L},
        ValueCase{"LoneDot", ".", '.', 0.0L}, ValueCase{"SeparatorThenExponent", ".E5", '.', 0.0L},
        ValueCase{"PlusSign", "+7", '.', 7.0L}, ValueCase{"MinusZero", "-0", '.', -0.0L},
        ValueCase{"MinusLoneSeparator", "-,", ',', -0.0L}, ValueCase{"OneTenth", "0.1", '.', 0.1L},
        ValueCase{"SmallestFixed", "0,0001", ',', 0.0001L},
        ValueCase{"ExponentForm", "5E-5", '.', 5e-5L},
        ValueCase{"EighteenDigits", "123456789,123456789", ',', 123456789.123456789L},
        ValueCase{"NineteenDigits", "9999999999999999999", '.', 9999999999999999999.0L},
        ValueCase{"ExactPowerLimit", "1e27", '.', 1e27L},
        ValueCase{"NearestPowerBeyond", "1e28", '.', 1e28L},
        ValueCase{"NearestPowerBeyondNegative", "3e-40", '.', 3.0L / 1e40L},
        ValueCase{"LargestPower", "1e4932", '.', 1e4932L},
        ValueCase{"ZeroWithHugeExponent", "0E99999999999999999999", '.', 0.0L},
        ValueCase{"MinusZeroWithHugeExponent", "-0,000e5000", ',', -0.0L},
        ValueCase{"HugeNegativePower", "1E-99999999999999999999", '.', 0.0L},
        ValueCase{"LeadingZeros", "000012.5000", '.', 12.5L}),
    CaseName());

struct RefusedCase {
    const char* name;
    std::string_view text;
    char separator;
};

class TextToNumberRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(TextToNumberRefused, ThrowsWithTheText) {
    const RefusedCase& c = GetParam();
    try {
        textToNumber(c.text, c.separator);
        FAIL() << "accepted";
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.message(), "'" + std::string(c.text) + "' is not a valid floating point value");
    }
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(
    Table, TextToNumberRefused,
    testing::Values(
        RefusedCase{"Empty", "", ','}, RefusedCase{"OnlySpaces", "   ", ','},
        RefusedCase{"LonePlus", "+", ','}, RefusedCase{"LoneMinus", "-", ','},
        RefusedCase{"ExponentOnly", "E5", ','}, RefusedCase{"SignThenExponent", "-E5", ','},
        RefusedCase{"OtherSeparator", "28.5", ','}, RefusedCase{"DotWhenComma", ".", ','},
        RefusedCase{"InnerSpace", "1 2", ','}, RefusedCase{"Hex", "0x10", ','},
        RefusedCase{"TwoSeparators", "1,2,3", ','}, RefusedCase{"Tab", "\t1", ','},
        RefusedCase{"TrailingLetter", "12a", ','}, RefusedCase{"DoubleSign", "--1", ','},
        RefusedCase{"PlusMinus", "+-1", ','}, RefusedCase{"ExponentDoubleSign", "1e--2", ','},
        RefusedCase{"ExponentSeparator", "1e2,5", ','}, RefusedCase{"ThousandsSpace", "1 000", ','},
        RefusedCase{"NulInside", "1\0002"sv, ','}, RefusedCase{"NulAtEnd", "12\0"sv, ','},
        RefusedCase{"PastRange", "1e4933", '.'},
        RefusedCase{"FarPastRange", "-2e99999999999", '.'}),
    CaseName());

TEST(TextToNumberBounds, ReadsOnlyTheView) {
    // A buffer without a terminator: a read past its end shows under ASan.
    const auto buffer = std::make_unique<char[]>(2);
    buffer[0] = '1';
    buffer[1] = '2';
    EXPECT_EQ(textToNumber(std::string_view(buffer.get(), 2), '.'), 12.0L);
    EXPECT_EQ(textToNumber(std::string_view(buffer.get(), 1), '.'), 1.0L);
}

TEST(TextToNumberBounds, OverlongMantissaFails) {
    const std::string text(5000, '9');
    EXPECT_THROW(textToNumber(text, '.'), ConvertError);
}

// Pasted texts can be a million characters long; their digits count as
// any others do.
TEST(TextToNumberLong, MillionDigits) {
    const std::string zeros(1'000'000, '0');
    EXPECT_EQ(textToNumber(zeros, ','), 0.0L);
    EXPECT_FALSE(std::signbit(textToNumber(zeros, ',')));
    EXPECT_TRUE(std::signbit(textToNumber("-" + zeros, ',')));
    EXPECT_EQ(textToNumber(zeros + "12,5", ','), 12.5L);
    // 1,000,001 decimals less an exponent of a million leave one.
    EXPECT_EQ(textToNumber("0," + zeros + "5E1000000", ','), 0.5L);
    EXPECT_EQ(textToNumber(zeros + "," + zeros + "1e1000000", ','), 0.1L);

    const std::string ones(1'000'000, '1');
    try {
        textToNumber(ones, ',');
        FAIL() << "accepted";
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.message(), "'" + ones + "' is not a valid floating point value");
    }
    // The integer overflows before any exponent could scale it back.
    EXPECT_THROW(textToNumber("1" + zeros + "E-1000000", ','), ConvertError);
}

} // namespace
} // namespace tariff
