#include "core/usage/call_period.h"
#include "core/usage/call_zone.h"
#include "core/usage/local_calls.h"
#include "core/usage/usage_summary.h"

#include "core/calc/error.h"
#include "tests/usage/moscow_time.h"

#include <date/tz.h>
#include <gtest/gtest.h>

#include <vector>

namespace tariff {
namespace {

using test::moscow;

const CallZone& moscowZone() {
    return callZone(std::string("Europe/Moscow"), nullptr);
}

Call call(std::int64_t start, std::uint32_t talk,
          CallDirection direction = CallDirection::Outgoing) {
    return {start, talk, direction};
}

TEST(CallPeriod, DatesAreRealDaysWrittenYearMonthDay) {
    EXPECT_EQ(dayNumber("1970-01-01"), 0);
    EXPECT_EQ(dayNumber("2026-09-01"), 20697);
    EXPECT_EQ(dayNumber("2024-02-29"), 19782);
    for (const char* wrong : {"2026-02-29", "2026-13-01", "2026-9-01", "01.09.2026", "2026-09-01 ",
                              "", "2026-09-00", "２026-09-01"})
        EXPECT_EQ(dayNumber(wrong), std::nullopt) << wrong;
    EXPECT_EQ(dayText(20697), "2026-09-01");
    EXPECT_EQ(dayText(0), "1970-01-01");
}

TEST(CallPeriod, ZoneNamedElseTzElseTheSystems) {
    EXPECT_EQ(callZone(std::string("Asia/Tokyo"), "Europe/Moscow").name(), "Asia/Tokyo");
    EXPECT_EQ(callZone(std::nullopt, "Europe/Moscow").name(), "Europe/Moscow");
    EXPECT_EQ(callZone(std::nullopt, ":Europe/Moscow").name(), "Europe/Moscow");
    EXPECT_EQ(callZone(std::nullopt, "/usr/share/zoneinfo/Asia/Tokyo").name(), "Asia/Tokyo");
    EXPECT_EQ(callZone(std::nullopt, "").name(), date::current_zone()->name());
    EXPECT_EQ(callZone(std::nullopt, nullptr).name(), date::current_zone()->name());
    try {
        callZone(std::string("Europe/Atlantis"), nullptr);
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Неизвестный часовой пояс «Europe/Atlantis»");
    }
    EXPECT_THROW(callZone(std::nullopt, "Mars/Olympus"), Error);
}

TEST(CallPeriod, RunsFromTheFirstCallsLocalDayToTheLasts) {
    // 2026-09-01 00:30 in Moscow is still August 31st in UTC; 2026-11-30
    // 23:50 in Moscow is the last day.
    const std::vector<Call> calls = {call(moscow(2026, 9, 1, 0, 30), 60),
                                     call(moscow(2026, 11, 30, 23, 50), 1200)};
    const LocalCalls local = localCalls(calls, moscowZone(), std::nullopt, std::nullopt);
    EXPECT_EQ(dayText(local.period.first), "2026-09-01");
    EXPECT_EQ(dayText(local.period.last), "2026-11-30");
    EXPECT_EQ(local.period.days(), 91);
    EXPECT_NEAR(static_cast<double>(local.period.months()), 2.98979445163, 1e-10);
    EXPECT_EQ(local.outsidePeriod, 0u);
    ASSERT_EQ(local.calls.size(), 2u);
    EXPECT_EQ(local.calls[0].secondOfDay, 1800u);
    // Crossing midnight, counted by its start.
    EXPECT_EQ(local.calls[1].secondOfDay, 85800u);
    EXPECT_EQ(dayText(local.calls[1].day), "2026-11-30");
}

TEST(CallPeriod, DatesGivenLeaveTheCallsOutsideOut) {
    const std::vector<Call> calls = {
        call(moscow(2026, 8, 31, 23, 59, 59), 10), call(moscow(2026, 9, 1, 0, 0), 20),
        call(moscow(2026, 9, 30, 23, 59, 59), 30), call(moscow(2026, 10, 1, 0, 0), 40)};
    const struct {
        const char* name;
        std::optional<DayNumber> from, to;
        const char* first;
        const char* last;
        std::int64_t days;
        std::uint64_t outside;
    } cases[] = {
        {"both", dayNumber("2026-09-01"), dayNumber("2026-09-30"), "2026-09-01", "2026-09-30", 30,
         2},
        {"from only", dayNumber("2026-09-01"), std::nullopt, "2026-09-01", "2026-10-01", 31, 1},
        {"to only", std::nullopt, dayNumber("2026-09-30"), "2026-08-31", "2026-09-30", 31, 1},
        {"wider than the calls", dayNumber("2026-08-01"), dayNumber("2026-10-31"), "2026-08-01",
         "2026-10-31", 92, 0},
    };
    for (const auto& c : cases) {
        const LocalCalls local = localCalls(calls, moscowZone(), c.from, c.to);
        EXPECT_EQ(dayText(local.period.first), c.first) << c.name;
        EXPECT_EQ(dayText(local.period.last), c.last) << c.name;
        EXPECT_EQ(local.period.days(), c.days) << c.name;
        EXPECT_EQ(local.outsidePeriod, c.outside) << c.name;
        EXPECT_EQ(local.calls.size() + local.outsidePeriod, calls.size()) << c.name;
    }
    EXPECT_EQ(localCalls({}, moscowZone(), std::nullopt, std::nullopt).period.days(), 0);
    EXPECT_EQ(localCalls(calls, moscowZone(), dayNumber("2027-01-01"), std::nullopt).period.days(),
              0);
}

// A placed call holds its day in 17 bits: from 1790-07-27 to 2149-06-06
// (the logs' calls are read from 2000 to 2100). A call beyond is counted as
// outside the period, never placed on a wrong day.
TEST(CallPeriod, CallsBeyondTheDaysAPlacedCallHoldsAreOutside) {
    const auto utc = [](const char* day, std::int64_t second) {
        return std::int64_t{*dayNumber(day)} * 86400 + second;
    };
    const std::vector<Call> calls = {
        call(utc("1790-07-26", 82800), 5), call(utc("1790-07-27", 0), 10),
        call(utc("2149-06-06", 86399), 20), call(utc("2149-06-07", 0), 40)};
    const LocalCalls local =
        localCalls(calls, callZone(std::string("UTC"), nullptr), std::nullopt, std::nullopt);
    ASSERT_EQ(local.calls.size(), 2u);
    EXPECT_EQ(dayText(local.calls[0].day), "1790-07-27");
    EXPECT_EQ(local.calls[0].talkSeconds, 10u);
    EXPECT_EQ(dayText(local.calls[1].day), "2149-06-06");
    EXPECT_EQ(local.calls[1].secondOfDay, 86399u);
    EXPECT_EQ(local.outsidePeriod, 2u);
    EXPECT_EQ(dayText(local.period.first), "1790-07-27");
    EXPECT_EQ(dayText(local.period.last), "2149-06-06");
}

// Moscow left UTC+4 for UTC+3 at 02:00 local time on 2014-10-26: the hour
// from 01:00 came twice.
TEST(CallPeriod, ClockChangePlacesCallsByTheZonesOffsetThen) {
    const std::vector<Call> calls = {call(1414274399, 5), call(1414274400, 5)};
    const LocalCalls local = localCalls(calls, moscowZone(), std::nullopt, std::nullopt);
    ASSERT_EQ(local.calls.size(), 2u);
    EXPECT_EQ(dayText(local.calls[0].day), "2014-10-26");
    EXPECT_EQ(local.calls[0].secondOfDay, 7199u); // 01:59:59 at +4
    EXPECT_EQ(local.calls[1].secondOfDay, 3600u); // 01:00:00 at +3
}

TEST(UsageSummary, CallsTalkHoursAndMonthsByDirection) {
    const std::vector<Call> calls = {
        call(moscow(2026, 9, 1, 9, 15), 600, CallDirection::Incoming),
        call(moscow(2026, 9, 1, 9, 59, 59), 120, CallDirection::Outgoing),
        call(moscow(2026, 10, 15, 23, 59), 300, CallDirection::Outgoing),
        call(moscow(2026, 11, 30, 0, 0), 180, CallDirection::Incoming),
    };
    const LocalCalls local = localCalls(calls, moscowZone(), std::nullopt, std::nullopt);
    const UsageSummary summary = usageSummary(local);
    EXPECT_EQ(summary.callCount(CallDirection::Incoming), 2u);
    EXPECT_EQ(summary.callCount(CallDirection::Outgoing), 2u);
    EXPECT_EQ(summary.talk[CallDirection::Incoming], 780u);
    EXPECT_EQ(summary.talk[CallDirection::Outgoing], 420u);
    EXPECT_EQ(summary.byHour[9][CallDirection::Incoming], 600u);
    EXPECT_EQ(summary.byHour[9][CallDirection::Outgoing], 120u);
    EXPECT_EQ(summary.byHour[23][CallDirection::Outgoing], 300u);
    EXPECT_EQ(summary.byHour[0][CallDirection::Incoming], 180u);
    EXPECT_EQ(summary.byHour[10][CallDirection::Incoming], 0u);
    ASSERT_EQ(summary.byMonth.size(), 3u);
    EXPECT_EQ(summary.byMonth[0].month, 9u);
    EXPECT_EQ(summary.byMonth[0].talk[CallDirection::Incoming], 600u);
    EXPECT_EQ(summary.byMonth[1].month, 10u);
    EXPECT_EQ(summary.byMonth[1].talk[CallDirection::Outgoing], 300u);
    EXPECT_EQ(summary.byMonth[2].year, 2026);
    EXPECT_EQ(summary.byMonth[2].talk[CallDirection::Incoming], 180u);
    // 780 / 1200 = 65 %.
    EXPECT_EQ(incomingSharePercent(summary.talk), 65);
    // 1200 s over 91 days: 20 min / 2.98979445 months.
    EXPECT_NEAR(static_cast<double>(minutesPerMonth(1200, local.period.months())), 6.689423, 1e-6);
}

} // namespace
} // namespace tariff
