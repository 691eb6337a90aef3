#include "core/calc/error.h"

#include "tests/calc/named_case.h"

#include <gtest/gtest.h>

#include <string>

namespace tariff {
namespace {

// The error box and the command line show a message with this one rule.
struct ShownCase {
    const char* name;
    const char* message;
    const char* shown;
};

class ShownErrorText : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownErrorText, AddsAFullStopAfterACharacterAboveIt) {
    EXPECT_EQ(shownErrorText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShownErrorText,
    testing::Values(
        ShownCase{"Letter", "Floating point division by zero", "Floating point division by zero."},
        ShownCase{"Quote", "'abc' is not a valid floating point value",
                  "'abc' is not a valid floating point value."},
        ShownCase{"Digit", "I/O error 112", "I/O error 112."}, ShownCase{"Slash", "C:/", "C:/."},
        ShownCase{"FullStopKept", "x.", "x."},
        ShownCase{"ExclamationIsBelowTheFullStop", "abc!", "abc!"},
        ShownCase{"CommaIsBelowTheFullStop", "abc,", "abc,"},
        ShownCase{"ParenthesisIsBelowTheFullStop", "Тариф (2)", "Тариф (2)"},
        ShownCase{"Cyrillic", "В файле нет ни одного тарифа", "В файле нет ни одного тарифа."},
        ShownCase{"Empty", "", ""}),
    CaseName());

} // namespace
} // namespace tariff
