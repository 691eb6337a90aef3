#include "core/settings/stored_value.h"

#include <gtest/gtest.h>

#include <string>

namespace tariff {
namespace {

// The settings file and the tariff files keep values in these very texts.
struct StoredCase {
    const char* name;
    Extended value;
    char separator;
    const char* expected;
};

class StoredValueText : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredValueText, EighteenSignificantDigits) {
    const StoredCase& c = GetParam();
    EXPECT_EQ(storedValueText(c.value, c.separator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredValueText,
    ::testing::Values(
        StoredCase{"Rate", 28.5L, ',', "28,5"}, StoredCase{"RateWithPoint", 28.5L, '.', "28.5"},
        StoredCase{"Zero", 0.0L, ',', "0"}, StoredCase{"DayPrice", 0.05L, '.', "0.05"},
        StoredCase{"Third", 1.0L / 3, '.', "0.333333333333333333"},
        StoredCase{"SixByteStoreShowsItsDigits", 0xc.59999999ap+0L, ',', "12,3500000000058208"},
        StoredCase{"Huge", 123456789012345678901.0L, '.', "1.23456789012345679E20"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tariff
