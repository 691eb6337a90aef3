#include "core/calc/error.h"
#include "core/plan/month_bill.h"
#include "core/usage/month_replay.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <vector>

namespace tariff {
namespace {

// Two billing months from 2026-09-01 (day 20697) and 2026-10-01.
const std::vector<BillingMonth> kMonths{{20697, 20726}, {20727, 20757}};

LocalCall callOf(DayNumber day, std::uint32_t second, std::uint32_t talk, bool outgoing,
                 std::uint8_t numberClass) {
    LocalCall call;
    call.talkSeconds = talk;
    call.secondOfDay = second;
    call.day = day;
    call.direction = outgoing ? CallDirection::Outgoing : CallDirection::Incoming;
    call.numberClass = numberClass;
    return call;
}

rc::Gen<LocalCall> calls() {
    return rc::gen::apply(callOf, rc::gen::inRange<DayNumber>(20690, 20765),
                          rc::gen::inRange<std::uint32_t>(0, 86400),
                          rc::gen::oneOf(rc::gen::inRange<std::uint32_t>(1, 15),
                                         rc::gen::inRange<std::uint32_t>(1, 4000)),
                          rc::gen::arbitrary<bool>(), rc::gen::inRange<std::uint8_t>(0, 4));
}

rc::Gen<PlanDirection> directions() {
    return rc::gen::build<PlanDirection>(
        rc::gen::set(&PlanDirection::unitSeconds,
                     rc::gen::map(rc::gen::element(1, 6, 30, 60, 90),
                                  [](int unit) { return static_cast<Extended>(unit); })),
        rc::gen::set(&PlanDirection::dayPrice, rc::gen::just(Extended{2})),
        rc::gen::set(&PlanDirection::nightPrice, rc::gen::just(Extended{1})),
        rc::gen::set(&PlanDirection::graceSeconds, rc::gen::inRange<std::uint32_t>(0, 10)),
        rc::gen::set(&PlanDirection::minimumSeconds, rc::gen::element(0u, 0u, 60u, 120u)));
}

rc::Gen<PlanTariff> plans() {
    return rc::gen::build<PlanTariff>(
        rc::gen::set(&PlanTariff::incoming, directions()),
        rc::gen::set(&PlanTariff::outgoing, directions()),
        rc::gen::set(&PlanTariff::nightStartMinute, rc::gen::inRange(0, 1440)),
        rc::gen::set(&PlanTariff::nightEndMinute, rc::gen::inRange(0, 1440)),
        rc::gen::set(&PlanTariff::packageMinutes,
                     rc::gen::oneOf(rc::gen::inRange<std::uint64_t>(0, 30),
                                    rc::gen::inRange<std::uint64_t>(0, 30000))),
        rc::gen::set(&PlanTariff::freeClasses, rc::gen::inRange<std::uint64_t>(0, 32)),
        rc::gen::set(&PlanTariff::packageSms, rc::gen::inRange<std::uint64_t>(0, 20)));
}

// What the replay gives for each month, in one pass or by its sums, is what
// pricing the month's calls one by one in order of start gives, whatever the
// plan; beyond a few thousand outgoing calls a month, its sums by minute are
// taken along the way. The calls are in order of start, as the logs are
// merged, or (as a clock change may put a day's last call after the next
// day's first) in any order: a month's calls then lie in many runs.
RC_GTEST_PROP(MonthReplayProperty, SumsGiveWhatEachCallInOrderGives, ()) {
    const PlanTariff plan = *plans();
    const std::size_t count = *rc::gen::element<std::size_t>(0, 3, 40, 5000, 20000);
    // Twenty thousand calls are not shrunk: that would take hours.
    const auto logs = rc::gen::container<std::vector<LocalCall>>(count, calls());
    std::vector<LocalCall> log = count > 5000 ? *rc::gen::noShrink(logs) : *logs;
    if (*rc::gen::arbitrary<bool>())
        std::stable_sort(log.begin(), log.end(), [](const LocalCall& a, const LocalCall& b) {
            return a.day != b.day ? a.day < b.day : a.secondOfDay < b.secondOfDay;
        });
    const std::vector<std::uint32_t> parts =
        *rc::gen::container<std::vector<std::uint32_t>>(rc::gen::inRange<std::uint32_t>(1, 4));
    std::vector<LocalSms> sms;
    for (std::size_t i = 0; i < parts.size(); ++i)
        sms.push_back({static_cast<DayNumber>(20695 + i % 70), 3600, parts[i]});

    // A plan's first pricing passes over the calls; a second one of its kind
    // is priced from the sums the first use left.
    MonthReplay replay(log, sms, kMonths);
    const std::vector<MonthCounts> inOnePass = replay.counts(plan, 100);
    const std::vector<MonthCounts> bySums = replay.counts(plan, 100);
    RC_ASSERT(inOnePass == bySums);

    RC_ASSERT(bySums.size() == kMonths.size());
    for (std::size_t m = 0; m < kMonths.size(); ++m) {
        MonthBill bill(plan);
        for (const LocalCall& call : log)
            if (call.day >= kMonths[m].first && call.day <= kMonths[m].last)
                bill.addCall(call.direction, call.talkSeconds, call.secondOfDay, call.numberClass);
        for (const LocalSms& message : sms)
            if (message.day >= kMonths[m].first && message.day <= kMonths[m].last)
                bill.addSms(message.parts);
        RC_ASSERT(bySums[m] == bill.counts(100));
    }
}

// A unit no field would hold is billed event by event, and a zero one is the
// calculator's error even without calls.
TEST(MonthReplay, OddUnitsAreBilledCallByCallAndAZeroUnitFails) {
    const std::vector<LocalCall> log{callOf(20700, 43200, 100, true, 0)};
    MonthReplay replay(log, {}, kMonths);
    PlanTariff plan;
    plan.outgoing.unitSeconds = 0.5L;
    plan.incoming.unitSeconds = 60;
    plan.packageMinutes = 1; // 120 half-seconds
    const std::vector<MonthCounts> counts = replay.counts(plan, 0);
    EXPECT_EQ(counts.at(0).outgoingDayUnits, 80); // 200 units, 120 from the package
    EXPECT_EQ(counts.at(1), MonthCounts{});
    plan.incoming.unitSeconds = 0;
    EXPECT_THROW(replay.counts(plan, 0), MathError);
    MonthReplay empty({}, {}, kMonths);
    EXPECT_THROW(empty.counts(plan, 0), MathError);
}

} // namespace
} // namespace tariff
