#include "core/settings/profile_integer.h"

#include <gtest/gtest.h>

#include <string>

namespace tariff {
namespace {

struct IntegerCase {
    const char* name;
    const char* text;
    HexPrefix prefix;
    int expected; // the default is -7
};

constexpr HexPrefix kDollar = HexPrefix::dollarOnly;
constexpr HexPrefix k0x = HexPrefix::dollarOr0x;

class ProfileInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ProfileInteger, ConvertsOrGivesTheDefault) {
    const IntegerCase& c = GetParam();
    EXPECT_EQ(profileInteger(c.text, -7, c.prefix), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProfileInteger,
    ::testing::Values(
        IntegerCase{"decimal", "188", kDollar, 188}, IntegerCase{"zero", "0", kDollar, 0},
        IntegerCase{"leading_zeros", "007", kDollar, 7},
        IntegerCase{"negative", "-32000", kDollar, -32000}, IntegerCase{"plus", "+3", kDollar, 3},
        IntegerCase{"leading_spaces", "   12", kDollar, 12},
        IntegerCase{"trailing_space", "12 ", kDollar, -7},
        IntegerCase{"leading_tab", "\t12", kDollar, -7}, IntegerCase{"empty", "", kDollar, -7},
        IntegerCase{"spaces_only", "   ", kDollar, -7}, IntegerCase{"lone_sign", "-", kDollar, -7},
        IntegerCase{"two_signs", "--1", kDollar, -7},
        IntegerCase{"space_after_sign", "- 1", kDollar, -7},
        IntegerCase{"letters_after", "12abc", kDollar, -7},
        IntegerCase{"decimal_point", "1.5", kDollar, -7},
        IntegerCase{"int_max", "2147483647", kDollar, 2147483647},
        IntegerCase{"int_max_plus_one", "2147483648", kDollar, -7},
        IntegerCase{"int_min", "-2147483648", kDollar, -2147483647 - 1},
        IntegerCase{"int_min_minus_one", "-2147483649", kDollar, -7},
        IntegerCase{"huge", "99999999999999999999999", kDollar, -7},
        IntegerCase{"hex", "$1F", kDollar, 31}, IntegerCase{"hex_lower", "$ff", kDollar, 255},
        IntegerCase{"hex_after_spaces", "  $10", kDollar, 16},
        IntegerCase{"hex_max", "$7FFFFFFF", kDollar, 2147483647},
        IntegerCase{"hex_too_big", "$80000000", kDollar, -7},
        IntegerCase{"hex_empty", "$", kDollar, -7},
        IntegerCase{"hex_bad_digit", "$1G", kDollar, -7},
        IntegerCase{"hex_signed", "-$1", kDollar, -7},
        IntegerCase{"hex_sign_after_dollar", "$-1", kDollar, -7},
        IntegerCase{"0x_not_allowed", "0x10", kDollar, -7},
        IntegerCase{"0x_allowed", "0x10", k0x, 16}, IntegerCase{"0X_allowed", "0XfF", k0x, 255},
        IntegerCase{"0x_alone", "0x", k0x, -7}, IntegerCase{"0x_after_spaces", " 0x10", k0x, -7},
        IntegerCase{"0x_bad_digit", "0x1z", k0x, -7},
        IntegerCase{"decimal_with_0x_rule", "3", k0x, 3},
        IntegerCase{"dollar_with_0x_rule", "$A", k0x, 10}),
    [](const auto& info) { return std::string(info.param.name); });

struct WordsCase {
    const char* name;
    const char* text;
    std::array<int, 4> expected; // the defaults are 1, 2, 3, 4
};

class ProfileIntegerWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(ProfileIntegerWords, SplitsAtSpacesAndCommas) {
    const WordsCase& c = GetParam();
    EXPECT_EQ(profileIntegerWords(c.text, {1, 2, 3, 4}), c.expected);
}

using Words = std::array<int, 4>;

INSTANTIATE_TEST_SUITE_P(
    Table, ProfileIntegerWords,
    ::testing::Values(WordsCase{"four", "188,162,861,636", Words{188, 162, 861, 636}},
                      WordsCase{"negative", "-32000,-32000,-8,-8", Words{-32000, -32000, -8, -8}},
                      WordsCase{"two", "100,50", Words{100, 50, 3, 4}},
                      WordsCase{"none", "", Words{1, 2, 3, 4}},
                      WordsCase{"runs_of_separators", " ,10 ,, 20,,30 , 40,",
                                Words{10, 20, 30, 40}},
                      WordsCase{"spaces_only", "10 20 30 40", Words{10, 20, 30, 40}},
                      WordsCase{"bad_word", "10,x,30,40", Words{10, 2, 30, 40}},
                      WordsCase{"tab_is_no_separator", "10\t20,30", Words{1, 30, 3, 4}},
                      WordsCase{"extra_words", "5,6,7,8,9", Words{5, 6, 7, 8}},
                      WordsCase{"hex_word", "$10,0x10", Words{16, 2, 3, 4}},
                      WordsCase{"out_of_range", "1,99999999999,3,4", Words{1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tariff
