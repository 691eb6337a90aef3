#include "core/chart/mark_labels.h"
#include "core/chart/minutes_range.h"
#include "core/chart/minutes_ticks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace tariff {

void PrintTo(const MinutesRange& range, std::ostream* os) {
    *os << range.from << ".." << range.to;
}

void PrintTo(const LabelBox& box, std::ostream* os) {
    *os << "{" << box.left << ", " << box.top << ", " << box.width << ", " << box.height << "}";
}

namespace {

constexpr int kMax = MinutesRange::kMax;

TEST(MinutesRange, AStartAtOrPastTheEndTakesTheEndAlongWithItsSpan) {
    const struct {
        MinutesRange range;
        int from;
        MinutesRange expected;
    } cases[] = {
        {{0, 1000}, 500, {500, 1000}},
        {{500, 1000}, 1000, {1000, 1500}},
        {{500, 1000}, 4000, {4000, 4500}},
        {{0, 1000}, 999500, {999500, kMax}}, // the span cut at the end
        {{0, 1000}, kMax - 1, {kMax - 1, kMax}},
        {{0, 1000}, kMax, {kMax - 1, kMax}},
        {{0, 1000}, 2000000000, {kMax - 1, kMax}},
        {{300, 1000}, -5, {0, 1000}},
        {{999000, kMax}, 999500, {999500, kMax}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withFrom(c.range, c.from), c.expected)
            << c.range.from << ".." << c.range.to << " from " << c.from;
}

TEST(MinutesRange, ALoadedLogsMinutesAreBroughtIntoTheRange) {
    const struct {
        MinutesRange range;
        double minutes;
        MinutesRange expected;
    } cases[] = {
        {{0, 1000}, 805, {0, 1000}},     // inside
        {{0, 1000}, 1000, {0, 1000}},    // at the end
        {{0, 1000}, 0, {0, 1000}},       // at the start
        {{0, 1000}, 1611, {0, 1800}},    // 1772.1 up to 1800
        {{0, 1000}, 1001, {0, 1200}},    // 1101.1 up to 1200
        {{0, 1000}, 2000, {0, 2200}},    // exactly 2200
        {{200, 1000}, 150, {100, 1000}}, // 135 down to 100
        {{500, 1000}, 50, {0, 1000}},    // 45 down to 0
        {{20000, 30000}, 12345, {11100, 30000}},
        {{0, 1000}, 950000, {0, kMax}},  // 1045000 held to kMax
        {{0, 1000}, 2000000, {0, kMax}}, // past kMax: as far as it goes
    };
    for (const auto& c : cases)
        EXPECT_EQ(withMinutesShown(c.range, c.minutes), c.expected)
            << c.range.from << ".." << c.range.to << " with " << c.minutes;
}

TEST(MinutesRange, AnEndAtOrBeforeTheStartTakesTheStartAlongDownToZero) {
    const struct {
        MinutesRange range;
        int to;
        MinutesRange expected;
    } cases[] = {
        {{0, 1000}, 400, {0, 400}},      {{500, 1000}, 100, {0, 100}}, // «от» 500 «до» 100
        {{500, 600}, 300, {200, 300}},   {{700, 800}, 700, {600, 700}},
        {{0, 1000}, 0, {0, 1}},          {{0, 1000}, -5, {0, 1}},
        {{0, 1000}, 2000000, {0, kMax}}, {{kMax - 1, kMax}, 1, {0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withTo(c.range, c.to), c.expected)
            << c.range.from << ".." << c.range.to << " to " << c.to;
}

TEST(MinutesRange, AStoredRangeOfAnyNumbersIsBroughtToOneTheBoxesHold) {
    const struct {
        long long from;
        long long to;
        MinutesRange expected;
    } cases[] = {
        {0, 1000, {0, 1000}},
        {250, 300, {250, 300}},
        {1000000, -5, {kMax - 1, kMax}},
        {0, 0, {0, 1}},
        {500, 100, {500, 1500}},
        {999500, 0, {999500, kMax}},
        {-7, -3, {0, 1}},
        {200, 5000000000LL, {200, kMax}},
        {-5000000000LL, 5000000000LL, {0, kMax}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedRange(c.from, c.to), c.expected) << c.from << ".." << c.to;
}

// The labels as the axis prints them: "%.Nf" with the ticks' decimals.
std::vector<std::string> tickLabels(const MinutesTicks& ticks) {
    std::vector<std::string> labels;
    for (int i = 0; i < ticks.count; ++i) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", ticks.decimals, ticks.first + i * ticks.step);
        labels.emplace_back(text);
    }
    return labels;
}

TEST(MinutesTicks, TheSpanChoosesARoundStepAndItsDecimals) {
    const struct {
        const char* name;
        MinutesRange range;
        int maxTicks;
        int count;
        int decimals;
        std::vector<std::string> labels;
    } cases[] = {
        {"span 1", {500, 501}, 6, 6, 1, {"500.0", "500.2", "500.4", "500.6", "500.8", "501.0"}},
        {"span 1 at the end",
         {kMax - 1, kMax},
         6,
         6,
         1,
         {"999999.0", "999999.2", "999999.4", "999999.6", "999999.8", "1000000.0"}},
        {"span 3", {0, 3}, 6, 4, 0, {"0", "1", "2", "3"}},
        {"span 5", {7, 12}, 6, 6, 0, {"7", "8", "9", "10", "11", "12"}},
        {"span 8", {1, 9}, 6, 4, 0, {"2", "4", "6", "8"}},
        {"span 10", {0, 10}, 6, 6, 0, {"0", "2", "4", "6", "8", "10"}},
        {"span 990", {0, 990}, 6, 5, 0, {"0", "200", "400", "600", "800"}},
        {"span 990 off zero", {5, 995}, 6, 4, 0, {"200", "400", "600", "800"}},
        {"span 1000", {0, 1000}, 6, 6, 0, {"0", "200", "400", "600", "800", "1000"}},
        {"span 1000000",
         {0, kMax},
         6,
         6,
         0,
         {"0", "200000", "400000", "600000", "800000", "1000000"}},
        {"span 1, 11 ticks",
         {0, 1},
         11,
         11,
         1,
         {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}},
        {"span 1, 100 ticks", {0, 1}, 100, 51, 2, {}},
        {"span 1000, 2 ticks", {0, 1000}, 2, 2, 0, {"0", "1000"}},
        {"span 1000000, 3 ticks", {0, kMax}, 3, 3, 0, {"0", "500000", "1000000"}},
        {"span 1, 3 ticks", {kMax - 1, kMax}, 3, 3, 1, {"999999.0", "999999.5", "1000000.0"}},
        {"span 8, 3 ticks: the ends", {1, 9}, 3, 2, 0, {"1", "9"}},
        {"span 2 across ten, 2 ticks: the ends", {9, 11}, 2, 2, 0, {"9", "11"}},
        {"span 1, fewer than 2 asked", {500, 501}, 0, 2, 0, {"500", "501"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MinutesTicks ticks = minutesTicks(c.range, c.maxTicks);
        EXPECT_EQ(ticks.count, c.count);
        EXPECT_EQ(ticks.decimals, c.decimals);
        EXPECT_DOUBLE_EQ(ticks.last, ticks.first + (ticks.count - 1) * ticks.step);
        if (!c.labels.empty()) {
            EXPECT_EQ(tickLabels(ticks), c.labels);
        }
    }
}

// Whatever the span and wherever it lies: at least two ticks, no more than
// asked, inside the range, no two labels alike.
TEST(MinutesTicks, NoTwoLabelsAreAlikeForAnySpan) {
    std::vector<int> spans;
    for (int span = 1; span <= 120; ++span)
        spans.push_back(span);
    for (int span : {990, 999, 1000, 1001, 12345, 99999, 500000, kMax - 1, kMax})
        spans.push_back(span);
    for (int maxTicks = 2; maxTicks <= 11; ++maxTicks)
        for (int span : spans)
            for (int from : {0, 1, 7, 499, kMax - span}) {
                const MinutesRange range{from, from + span};
                const MinutesTicks ticks = minutesTicks(range, maxTicks);
                const std::string where = std::to_string(from) + ".." +
                                          std::to_string(from + span) + " at most " +
                                          std::to_string(maxTicks);
                ASSERT_GE(ticks.count, 2) << where;
                ASSERT_LE(ticks.count, maxTicks) << where;
                ASSERT_GE(ticks.first, range.from) << where;
                ASSERT_LE(ticks.last, range.to) << where;
                ASSERT_DOUBLE_EQ(ticks.last, ticks.first + (ticks.count - 1) * ticks.step) << where;
                const std::vector<std::string> labels = tickLabels(ticks);
                ASSERT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), labels.size())
                    << where << ": " << labels.front() << " " << labels.back();
            }
}

void expectApart(const std::vector<MarkLabel>& marks, const std::vector<LabelBox>& boxes,
                 double radius) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << "labels " << i << " and " << j;
        for (std::size_t m = 0; m < marks.size(); ++m)
            EXPECT_FALSE(boxes[i].overlaps(
                {marks[m].x - radius, marks[m].y - radius, 2 * radius, 2 * radius}))
                << "label " << i << " on mark " << m;
    }
}

// Labels 60 × 14 in a plot of 600 × 400, dots of radius 5, 2 pixels apart:
// a label's top is 21 pixels above its mark's centre, a stacked one 16
// pixels above the top of the one below it.
TEST(MarkLabels, LabelsStackInRowsAndNoneCoversAnotherOrAMark) {
    const LabelBox area{0, 0, 600, 400};
    auto at = [](double x, double y) { return MarkLabel{x, y, 60, 14}; };
    const struct {
        const char* name;
        std::vector<MarkLabel> marks;
        std::vector<LabelBox> expected;
    } cases[] = {
        {"one", {at(300, 200)}, {{270, 179, 60, 14}}},
        {"100,0 and 105,3 min over a wide range",
         {at(300, 200), at(300.5, 200)},
         {{270, 179, 60, 14}, {270.5, 163, 60, 14}}},
        {"close marks, the second's dot under the first label",
         {at(300, 200), at(303, 195)},
         {{270, 174, 60, 14}, {273, 158, 60, 14}}},
        {"given right to left",
         {at(303, 195), at(300, 200)},
         {{273, 158, 60, 14}, {270, 174, 60, 14}}},
        {"far apart", {at(100, 200), at(300, 200)}, {{70, 179, 60, 14}, {270, 179, 60, 14}}},
        {"at the top: below", {at(300, 10)}, {{270, 17, 60, 14}}},
        {"three at one point near the top",
         {at(300, 40), at(300, 40), at(300, 40)},
         {{270, 19, 60, 14}, {270, 3, 60, 14}, {270, 47, 60, 14}}},
        {"at the left edge", {at(5, 200)}, {{0, 179, 60, 14}}},
        {"at the right edge", {at(598, 200)}, {{540, 179, 60, 14}}},
        {"over another mark",
         {at(300, 200), at(330, 183)},
         {{270, 162, 60, 14}, {300, 146, 60, 14}}},
        {"wider than the area", {MarkLabel{50, 200, 700, 14}}, {{0, 179, 700, 14}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LabelBox> boxes = placeMarkLabels(c.marks, area, 5, 2);
        EXPECT_EQ(boxes, c.expected);
        expectApart(c.marks, boxes, 5);
    }
}

// Twenty changes of the cheapest tariff crowded into a few pixels, as over
// a range of a million minutes: every label free, the rows going up the
// plot and then down below the marks.
TEST(MarkLabels, ManyCrowdedMarksStillLeaveEveryLabelFree) {
    std::vector<MarkLabel> marks;
    for (int i = 0; i < 20; ++i)
        marks.push_back({100.0 + i * 0.3, 120.0 - i * 2, 70, 15});
    const std::vector<LabelBox> boxes = placeMarkLabels(marks, {0, 0, 400, 300}, 5.5, 2);
    ASSERT_EQ(boxes.size(), marks.size());
    expectApart(marks, boxes, 5.5);
    int above = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_GE(boxes[i].left, 0);
        EXPECT_GE(boxes[i].top, 0);
        above += boxes[i].bottom() <= marks[i].y ? 1 : 0;
    }
    EXPECT_GE(above, 3);
    EXPECT_LT(above, 20);
}

} // namespace
} // namespace tariff
