#include "core/usage/call_replay.h"

#include "core/calc/checked_math.h"

#include <algorithm>
#include <cmath>

namespace tariff {

namespace {

constexpr Extended kOne = 1;
// Whole units below this are counted exactly (talk fits in 32 bits).
constexpr Extended kLongestUnit = 4294967296.0L;

// The sum of the minutes [from, to) of the day; a window that crosses
// midnight is the day's sum less the window it leaves out.
std::uint64_t windowSum(const std::array<std::uint64_t, CallTerms::kMinutesPerDay>& byMinute,
                        const CallTerms& terms) {
    const auto sum = [&](int from, int to) {
        std::uint64_t s = 0;
        for (int m = from; m < to; ++m)
            s += byMinute[static_cast<std::size_t>(m)];
        return s;
    };
    if (terms.nightStartMinute <= terms.nightEndMinute)
        return sum(terms.nightStartMinute, terms.nightEndMinute);
    return sum(terms.nightStartMinute, CallTerms::kMinutesPerDay) + sum(0, terms.nightEndMinute);
}

std::uint32_t talkOf(std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32);
}
std::uint16_t minuteOf(std::uint64_t key) {
    return static_cast<std::uint16_t>(key);
}

} // namespace

CallReplay::CallReplay(std::span<const LocalCall> calls) {
    std::size_t incoming = 0;
    for (const LocalCall& call : calls)
        incoming += call.direction == CallDirection::Incoming ? 1 : 0;
    for (CallDirection d : {CallDirection::Incoming, CallDirection::Outgoing}) {
        // Length and minute in one number: sorting plain numbers keeps
        // preparing a million calls short. The order among calls of one
        // length changes no sum.
        Direction& target = d == CallDirection::Incoming ? m_incoming : m_outgoing;
        std::vector<std::uint64_t>& keys = target.keys;
        keys.reserve(d == CallDirection::Incoming ? incoming : calls.size() - incoming);
        for (const LocalCall& call : calls)
            if (call.direction == d)
                keys.push_back(std::uint64_t{call.talkSeconds} << 32 | (call.secondOfDay / 60));
        std::sort(keys.begin(), keys.end());
        target.talkBefore.reserve(keys.size() / kStride + 1);
        std::uint64_t talkSeconds = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i % kStride == 0)
                target.talkBefore.push_back(talkSeconds);
            const std::uint32_t talk = talkOf(keys[i]);
            target.talkByMinute[minuteOf(keys[i])] += talk;
            talkSeconds += talk;
        }
        target.allTalk = talkSeconds;
    }
}

DirectionTally CallReplay::tallyDirection(Direction& calls, const DirectionTariff& tariff,
                                          std::uint32_t graceSeconds, const CallTerms& terms) {
    const Extended unit = tariff.billingUnitSeconds;
    // As the cost model, which divides even when there are no minutes.
    div(kOne, unit);

    const std::vector<std::uint64_t>& keys = calls.keys;
    // The calls no longer than the grace interval: keys below (grace + 1) << 32
    // (no talk is longer than Call::kLongestTalk).
    const std::uint64_t longestFree = std::min<std::uint64_t>(graceSeconds, Call::kLongestTalk);
    const std::size_t free = static_cast<std::size_t>(
        std::lower_bound(keys.begin(), keys.end(), (longestFree + 1) << 32) - keys.begin());
    DirectionTally tally;
    tally.talkSeconds = calls.allTalk;
    const std::size_t from = free / kStride * kStride;
    tally.graceSeconds = from < keys.size() ? calls.talkBefore[free / kStride] : calls.allTalk;
    for (std::size_t i = from; i < free; ++i)
        tally.graceSeconds += talkOf(keys[i]);
    tally.nightSeconds = windowSum(calls.talkByMinute, terms);

    if (unit >= 1 && unit < kLongestUnit && unit == std::floor(unit)) {
        const auto whole = static_cast<std::uint64_t>(unit);
        auto [place, isNew] = calls.unitsByMinute.try_emplace({whole, graceSeconds});
        ByMinute& units = place->second;
        if (isNew) {
            // The calls of one unit count are a run: one division per run.
            std::uint64_t count = 0;
            std::uint64_t reach = 0; // the longest talk `count` units cover
            for (std::size_t i = free; i < keys.size(); ++i) {
                const std::uint32_t talk = talkOf(keys[i]);
                if (talk > reach) {
                    count = (talk + whole - 1) / whole;
                    reach = count * whole;
                }
                units[minuteOf(keys[i])] += count;
            }
        }
        std::uint64_t all = 0;
        for (std::uint64_t u : units)
            all += u;
        const std::uint64_t night = windowSum(units, terms);
        // Exact: a count of units fits the 64-bit significand.
        tally.dayUnits = static_cast<Extended>(all - night);
        tally.nightUnits = static_cast<Extended>(night);
        return tally;
    }

    // A unit no field would hold (a fraction, a negative or a huge one):
    // each call's units in checked extended arithmetic.
    for (std::size_t i = free; i < keys.size(); ++i) {
        const Extended units = std::ceil(div(static_cast<Extended>(talkOf(keys[i])), unit));
        if (terms.isNight(std::uint32_t{minuteOf(keys[i])} * 60))
            tally.nightUnits = add(tally.nightUnits, units);
        else
            tally.dayUnits = add(tally.dayUnits, units);
    }
    return tally;
}

// Outgoing first, as in the cost model: its failure is the one reported.
TariffTally CallReplay::tally(const TariffParameters& params, const CallTerms& terms) {
    TariffTally tally;
    tally.outgoing = tallyDirection(m_outgoing, params.outgoing, terms.outgoingGraceSeconds, terms);
    tally.incoming = tallyDirection(m_incoming, params.incoming, terms.incomingGraceSeconds, terms);
    return tally;
}

} // namespace tariff
