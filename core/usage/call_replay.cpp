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

} // namespace

CallReplay::CallReplay(std::span<const LocalCall> calls) {
    for (CallDirection d : {CallDirection::Incoming, CallDirection::Outgoing}) {
        // Length and minute in one number: sorting plain numbers keeps
        // preparing a million calls short. The order among calls of one
        // length changes no sum.
        std::vector<std::uint64_t> keys;
        for (const LocalCall& call : calls)
            if (call.direction == d)
                keys.push_back(std::uint64_t{call.talkSeconds} << 32 | (call.secondOfDay / 60));
        std::sort(keys.begin(), keys.end());
        Direction& target = d == CallDirection::Incoming ? m_incoming : m_outgoing;
        target.talk.reserve(keys.size());
        target.minute.reserve(keys.size());
        target.talkBefore.reserve(keys.size() + 1);
        std::uint64_t talkSeconds = 0;
        target.talkBefore.push_back(0);
        for (std::uint64_t key : keys) {
            const auto talk = static_cast<std::uint32_t>(key >> 32);
            const auto minute = static_cast<std::uint16_t>(key);
            target.talk.push_back(talk);
            target.minute.push_back(minute);
            target.talkByMinute[minute] += talk;
            talkSeconds += talk;
            target.talkBefore.push_back(talkSeconds);
        }
    }
}

DirectionTally CallReplay::tallyDirection(Direction& calls, const DirectionTariff& tariff,
                                          std::uint32_t graceSeconds, const CallTerms& terms) {
    const Extended unit = tariff.billingUnitSeconds;
    // As the cost model, which divides even when there are no minutes.
    div(kOne, unit);

    const std::vector<std::uint32_t>& talk = calls.talk;
    const std::size_t free = static_cast<std::size_t>(
        std::upper_bound(talk.begin(), talk.end(), graceSeconds) - talk.begin());
    DirectionTally tally;
    tally.talkSeconds = calls.talkBefore.back();
    tally.graceSeconds = calls.talkBefore[free];
    tally.nightSeconds = windowSum(calls.talkByMinute, terms);

    if (unit >= 1 && unit < kLongestUnit && unit == std::floor(unit)) {
        const auto whole = static_cast<std::uint64_t>(unit);
        auto [place, isNew] = calls.unitsByMinute.try_emplace({whole, graceSeconds});
        ByMinute& units = place->second;
        if (isNew) {
            // The calls of one unit count are a run: one division per run.
            std::uint64_t count = 0;
            std::uint64_t reach = 0; // the longest talk `count` units cover
            for (std::size_t i = free; i < talk.size(); ++i) {
                if (talk[i] > reach) {
                    count = (talk[i] + whole - 1) / whole;
                    reach = count * whole;
                }
                units[calls.minute[i]] += count;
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
    for (std::size_t i = free; i < talk.size(); ++i) {
        const Extended units = std::ceil(div(static_cast<Extended>(talk[i]), unit));
        if (terms.isNight(std::uint32_t{calls.minute[i]} * 60))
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
