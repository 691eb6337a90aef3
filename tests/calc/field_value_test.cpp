#include "core/calc/field_value.h"

#include "tests/calc/named_case.h"

#include <gtest/gtest.h>

#include <optional>

namespace tariff {
namespace {

struct FieldCase {
    const char* name;
    Extended held;
    int decimals;
    Extended read;
};

// What the calculation sees when the field holds a number with more decimals
// than it shows.
const FieldCase kFieldCases[] = {
    {"RateOf28_75ReadsOneDecimal", 28.75L, 1, 28.8L},   {"BillingUnitOf2_5ReadsWhole", 2.5L, 0, 3},
    {"NegativeHalfGoesAwayFromZero", -12.5L, 0, -13},   {"PriceKeepsFourDecimals", 0.05L, 4, 0.05L},
    {"FifthDecimalRoundsUp", 2.00005L, 4, 2.0001L},     {"FifthDecimalDropped", 2.00004L, 4, 2},
    {"HugeValueIsReadInExponentForm", 1e20L, 1, 1e20L}, {"ZeroStaysZero", 0, 1, 0},
};

class FieldValue : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldValue, IsTheNumberTheFieldShows) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(fieldValue(c.held, c.decimals, ','), c.read);
    EXPECT_EQ(fieldValue(c.held, c.decimals, '.'), c.read);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldValue, ::testing::ValuesIn(kFieldCases), CaseName());

struct StoredCase {
    const char* name;
    const char* stored;
    char separator;
    int decimals;
    Extended read;
};

const StoredCase kStoredCases[] = {
    {"CommaRateRoundedToTheField", "28,75", ',', 1, 28.8L},
    {"BlanksAndControlsAroundAreIgnored", " \t28,5\x01 ", ',', 1, 28.5L},
    {"WholeNumberWithEitherSeparator", "60", '.', 0, 60},
    {"OtherSeparatorDoesNotConvert", "28,5", '.', 1, 0},
    {"EmptyIsZero", "", ',', 1, 0},
    {"TextIsZero", "abc", ',', 4, 0},
    {"ExponentFormFromTheSettingsFile", "5E-5", '.', 4, 0.0001L},
};

class StoredFieldValue : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredFieldValue, IsReadAsTheWindowRestoresIt) {
    const StoredCase& c = GetParam();
    EXPECT_EQ(storedFieldValue(c.stored, c.decimals, c.separator), c.read);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredFieldValue, ::testing::ValuesIn(kStoredCases), CaseName());

struct EitherSeparatorCase {
    const char* name;
    const char* stored;
    char separator;
    std::optional<Extended> number;
    bool withOther;
};

// A file saved under one locale and read under the other keeps its values.
const EitherSeparatorCase kEitherSeparatorCases[] = {
    {"CommaTextUnderCommaLocale", "28,5", ',', 28.5L, false},
    {"CommaTextUnderPointLocale", "28,5", '.', 28.5L, true},
    {"PointTextUnderCommaLocale", " 0.0525 ", ',', 0.0525L, true},
    {"PointTextUnderPointLocale", "0.0525", '.', 0.0525L, false},
    {"WholeNumberNeedsNeither", "60", ',', 60, false},
    {"ExponentFormWithTheOther", "1,5E-5", '.', 1.5e-5L, true},
    {"BothSeparatorsConvertWithNeither", "1.000,5", ',', std::nullopt, false},
    {"TextConvertsWithNeither", "abc", '.', std::nullopt, false},
    {"EmptyConvertsWithNeither", "", ',', std::nullopt, false},
};

class StoredNumberEitherSeparator : public ::testing::TestWithParam<EitherSeparatorCase> {};

TEST_P(StoredNumberEitherSeparator, FallsBackToTheOtherSeparator) {
    const EitherSeparatorCase& c = GetParam();
    const std::optional<StoredNumber> read = storedNumberEitherSeparator(c.stored, c.separator);
    ASSERT_EQ(read.has_value(), c.number.has_value());
    if (read) {
        EXPECT_EQ(read->number, *c.number);
        EXPECT_EQ(read->withOtherSeparator, c.withOther);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredNumberEitherSeparator,
                         ::testing::ValuesIn(kEitherSeparatorCases), CaseName());

} // namespace
} // namespace tariff
