#include "core/usage/call_replay.h"

#include "core/calc/error.h"

#include <gtest/gtest.h>

#include <vector>

namespace tariff {
namespace {

constexpr std::uint32_t kNoon = 12 * 3600;

LocalCall at(std::uint32_t secondOfDay, std::uint32_t talk,
             CallDirection direction = CallDirection::Outgoing) {
    LocalCall call;
    call.talkSeconds = talk;
    call.secondOfDay = secondOfDay;
    call.direction = direction;
    return call;
}

TariffParameters units(Extended incomingUnit, Extended outgoingUnit) {
    TariffParameters params;
    params.incoming.billingUnitSeconds = incomingUnit;
    params.outgoing.billingUnitSeconds = outgoingUnit;
    return params;
}

CallTerms grace(std::uint32_t incoming, std::uint32_t outgoing) {
    CallTerms terms;
    terms.incomingGraceSeconds = incoming;
    terms.outgoingGraceSeconds = outgoing;
    return terms;
}

// One day call of each length, billed alone: free up to the grace
// interval, else whole units rounded up.
TEST(CallReplay, EachCallIsFreeWithinGraceElseWholeUnitsRoundedUp) {
    const struct {
        std::uint32_t talk;
        std::uint32_t grace;
        Extended unit;
        Extended units;
        std::uint64_t graceSeconds;
    } cases[] = {
        // grace 0
        {0, 0, 1, 0, 0},
        {0, 0, 30, 0, 0},
        {0, 0, 60, 0, 0},
        {1, 0, 1, 1, 0},
        {1, 0, 30, 1, 0},
        {1, 0, 60, 1, 0},
        {59, 0, 1, 59, 0},
        {59, 0, 30, 2, 0},
        {59, 0, 60, 1, 0},
        {60, 0, 1, 60, 0},
        {60, 0, 30, 2, 0},
        {60, 0, 60, 1, 0},
        {61, 0, 1, 61, 0},
        {61, 0, 30, 3, 0},
        {61, 0, 60, 2, 0},
        // grace 3
        {0, 3, 1, 0, 0},
        {0, 3, 30, 0, 0},
        {0, 3, 60, 0, 0},
        {3, 3, 1, 0, 3},
        {3, 3, 30, 0, 3},
        {3, 3, 60, 0, 3},
        {4, 3, 1, 4, 0},
        {4, 3, 30, 1, 0},
        {4, 3, 60, 1, 0},
        {59, 3, 1, 59, 0},
        {59, 3, 30, 2, 0},
        {59, 3, 60, 1, 0},
        {60, 3, 1, 60, 0},
        {60, 3, 30, 2, 0},
        {60, 3, 60, 1, 0},
        {61, 3, 1, 61, 0},
        {61, 3, 30, 3, 0},
        {61, 3, 60, 2, 0},
        // units no field holds: a fraction, a huge one
        {61, 0, 0.5L, 122, 0},
        {61, 0, 1e10L, 1, 0},
    };
    for (const auto& c : cases) {
        for (CallDirection d : {CallDirection::Incoming, CallDirection::Outgoing}) {
            const std::vector<LocalCall> calls = {at(kNoon, c.talk, d)};
            const CallTerms terms =
                d == CallDirection::Incoming ? grace(c.grace, 0) : grace(0, c.grace);
            const TariffTally tally = CallReplay(calls).tally(units(c.unit, c.unit), terms);
            const DirectionTally& mine =
                d == CallDirection::Incoming ? tally.incoming : tally.outgoing;
            const DirectionTally& other =
                d == CallDirection::Incoming ? tally.outgoing : tally.incoming;
            const auto label = ::testing::Message()
                               << "talk " << c.talk << " grace " << c.grace << " unit "
                               << static_cast<double>(c.unit)
                               << (d == CallDirection::Incoming ? " in" : " out");
            EXPECT_EQ(mine.dayUnits, c.units) << label;
            EXPECT_EQ(mine.nightUnits, 0) << label;
            EXPECT_EQ(mine.graceSeconds, c.graceSeconds) << label;
            EXPECT_EQ(mine.talkSeconds, c.talk) << label;
            EXPECT_EQ(other.dayUnits, 0) << label;
        }
    }
}

TEST(CallReplay, NightUnitsAreThoseOfCallsStartingInsideTheWindow) {
    CallTerms crossing; // 22:00–08:00
    CallTerms early;    // 01:00–06:00
    early.nightStartMinute = 60;
    early.nightEndMinute = 360;
    CallTerms none;
    none.nightStartMinute = none.nightEndMinute = 600;
    const struct {
        const char* name;
        CallTerms terms;
        std::uint32_t second;
        bool night;
    } cases[] = {
        {"21:59:59", crossing, 79199, false},
        {"22:00:00", crossing, 79200, true},
        {"23:50, over midnight", crossing, 85800, true},
        {"07:59:59", crossing, 28799, true},
        {"08:00:00", crossing, 28800, false},
        {"23:50 before 01-06", early, 85800, false},
        {"00:59:59 before 01-06", early, 3599, false},
        {"01:00:00 in 01-06", early, 3600, true},
        {"05:59:59 in 01-06", early, 21599, true},
        {"06:00:00 after 01-06", early, 21600, false},
        {"10:00, start = end", none, 36000, false},
        {"03:00, start = end", none, 10800, false},
    };
    for (const auto& c : cases) {
        const std::vector<LocalCall> calls = {at(c.second, 1200),
                                              at(c.second, 70, CallDirection::Incoming)};
        const TariffTally tally = CallReplay(calls).tally(units(30, 60), c.terms);
        EXPECT_EQ(tally.outgoing.nightUnits, c.night ? 20 : 0) << c.name;
        EXPECT_EQ(tally.outgoing.dayUnits, c.night ? 0 : 20) << c.name;
        EXPECT_EQ(tally.outgoing.nightSeconds, c.night ? 1200u : 0u) << c.name;
        EXPECT_EQ(tally.incoming.nightUnits, c.night ? 3 : 0) << c.name;
        EXPECT_EQ(tally.incoming.dayUnits, c.night ? 0 : 3) << c.name;
    }
}

// Sorted by length inside, counted as a whole: the night of a free call
// still counts for the night share.
TEST(CallReplay, ManyCallsOfOneDirectionAddUp) {
    const std::vector<LocalCall> calls = {
        at(kNoon, 61), at(23 * 3600, 2), at(kNoon, 3),  at(23 * 3600, 125),
        at(kNoon, 60), at(kNoon, 4),     at(kNoon, 61),
    };
    CallReplay replay(calls);
    const TariffTally tally = replay.tally(units(1, 60), grace(0, 3));
    // Day: 61 → 2, 60 → 1, 4 → 1, 61 → 2; night: 125 → 3; 2 and 3 free.
    EXPECT_EQ(tally.outgoing.dayUnits, 6);
    EXPECT_EQ(tally.outgoing.nightUnits, 3);
    EXPECT_EQ(tally.outgoing.talkSeconds, 316u);
    EXPECT_EQ(tally.outgoing.nightSeconds, 127u);
    EXPECT_EQ(tally.outgoing.graceSeconds, 5u);

    // The same calls again under other terms: nothing of the first tally
    // is reused where the unit or the grace differs.
    const TariffTally noGrace = replay.tally(units(1, 60), grace(0, 0));
    EXPECT_EQ(noGrace.outgoing.dayUnits, 7); // 3 → 1 more
    EXPECT_EQ(noGrace.outgoing.nightUnits, 4);
    const TariffTally seconds = replay.tally(units(1, 1), grace(0, 3));
    EXPECT_EQ(seconds.outgoing.dayUnits, 186);
    EXPECT_EQ(seconds.outgoing.nightUnits, 125);
    CallTerms lateNight = grace(0, 3);
    lateNight.nightStartMinute = 23 * 60 + 1;
    const TariffTally late = replay.tally(units(1, 60), lateNight);
    EXPECT_EQ(late.outgoing.dayUnits, 9);
    EXPECT_EQ(late.outgoing.nightUnits, 0);
    EXPECT_EQ(late.outgoing.nightSeconds, 0u);
}

// The talk within the grace interval of a thousand calls, one of each length
// from 1 to 1000 s (in no order): g (g + 1) / 2 for a grace of g, whatever
// the grace, up to all of them.
TEST(CallReplay, TheGraceTalkOfAThousandCallsIsThatOfTheShortOnes) {
    std::vector<LocalCall> calls;
    for (std::uint32_t i = 0; i < 1000; ++i)
        calls.push_back(at(kNoon, 1 + (i * 7) % 1000));
    CallReplay replay(calls);
    const struct {
        std::uint32_t grace;
        std::uint64_t talk;
    } cases[] = {{0, 0},
                 {1, 1},
                 {255, 32640},
                 {256, 32896},
                 {257, 33153},
                 {300, 45150},
                 {512, 131328},
                 {999, 499500},
                 {1000, 500500},
                 {5000, 500500},
                 {8388607, 500500},
                 {8388608, 500500},
                 {4294967295, 500500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grace);
        const TariffTally tally = replay.tally(units(1, 60), grace(0, c.grace));
        EXPECT_EQ(tally.outgoing.graceSeconds, c.talk);
        EXPECT_EQ(tally.outgoing.talkSeconds, 500500u);
    }
}

TEST(CallReplay, AZeroUnitFailsAsTheCostModelDoesEvenWithoutCalls) {
    const std::vector<LocalCall> calls = {at(kNoon, 60)};
    for (const auto& params : {units(30, 0), units(0, 30)}) {
        for (const std::vector<LocalCall>& log : {calls, std::vector<LocalCall>{}}) {
            try {
                CallReplay(log).tally(params, {});
                ADD_FAILURE() << "no error";
            } catch (const MathError& error) {
                EXPECT_EQ(error.message(), "Floating point division by zero");
            }
        }
    }
}

} // namespace
} // namespace tariff
