#include "core/settings/screen_fit.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

namespace tariff {

std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
    return out << '{' << r.left << ", " << r.top << ", " << r.width << ", " << r.height << '}';
}

std::ostream& operator<<(std::ostream& out, const ScreenPoint& p) {
    return out << '{' << p.x << ", " << p.y << '}';
}

namespace {

constexpr ScreenRect kDesktop{0, 0, 1920, 1040};
// A second screen to the right of the first.
constexpr ScreenRect kRightScreen{1920, 0, 1280, 1024};

struct FitCase {
    const char* name;
    StoredEdges stored;
    ScreenRect available;
    ScreenRect expected;
};

class KeptWithin : public ::testing::TestWithParam<FitCase> {};

TEST_P(KeptWithin, FitsAndMovesOntoTheDesktop) {
    EXPECT_EQ(keptWithin(GetParam().stored, GetParam().available), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeptWithin,
    ::testing::Values(
        FitCase{"inside_kept", {100, 50, 900, 650}, kDesktop, {100, 50, 800, 600}},
        FitCase{"wider_than_the_desktop", {-100, 0, 3000, 500}, kDesktop, {0, 0, 1920, 500}},
        FitCase{"taller_than_the_desktop", {10, -20, 210, 2000}, kDesktop, {10, 0, 200, 1040}},
        FitCase{"off_right_and_bottom", {1800, 1000, 2600, 1600}, kDesktop, {1120, 440, 800, 600}},
        FitCase{"off_left_and_top", {-500, -300, 300, 300}, kDesktop, {0, 0, 800, 600}},
        FitCase{"no_height_gets_one_pixel", {10, 20, 110, 20}, kDesktop, {10, 20, 100, 1}},
        FitCase{"bottom_above_top_gets_one_pixel", {10, 20, 110, 5}, kDesktop, {10, 20, 100, 1}},
        FitCase{"on_a_second_screen", {2000, 100, 2400, 400}, kRightScreen, {2000, 100, 400, 300}},
        FitCase{"beyond_int_width",
                {-5'000'000'000, 0, 5'000'000'000, 100},
                kDesktop,
                {0, 0, 1920, 100}},
        FitCase{"beyond_int_corner",
                {INT_MAX, INT_MAX, std::int64_t{INT_MAX} + 400, std::int64_t{INT_MAX} + 300},
                kDesktop,
                {1520, 740, 400, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CentreCase {
    const char* name;
    StoredEdges stored;
    ScreenPoint expected;
};

class StoredCentre : public ::testing::TestWithParam<CentreCase> {};

TEST_P(StoredCentre, IsWithinIntRange) {
    EXPECT_EQ(storedCentre(GetParam().stored), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredCentre,
    ::testing::Values(CentreCase{"plain", {0, 0, 100, 50}, {50, 25}},
                      CentreCase{"negative", {-300, -200, -100, 0}, {-200, -100}},
                      CentreCase{"far_off_clamped",
                                 {6'000'000'000, -6'000'000'000, 6'000'000'002, -5'999'999'998},
                                 {INT_MAX, INT_MIN}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tariff
