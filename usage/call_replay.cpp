#include "usage/call_replay.h"

#include "calc/checked_math.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tariff {

namespace {

constexpr Extended kOne = 1;
// Whole units below this take the counting pass (talk fits in 32 bits).
constexpr Extended kLongestUnit = 4294967296.0L;

// The night window as the pass tests it.
struct NightTest {
    std::uint32_t start;
    std::uint32_t end;
};

// Units and night units of the calls [from, end) for a whole unit: the
// count is recomputed only where the talk passes the last multiple of the
// unit, so sorted calls take one division per distinct count.
template <bool kCrossesMidnight>
void countUnits(const std::vector<std::uint32_t>& talk, const std::vector<std::uint32_t>& second,
                std::size_t from, std::uint64_t unit, NightTest night, std::uint64_t& units,
                std::uint64_t& nightUnits, std::uint64_t& nightSeconds) {
    std::uint64_t count = 0;
    std::uint64_t reach = 0; // the longest talk `count` units cover
    for (std::size_t i = from; i < talk.size(); ++i) {
        const std::uint64_t t = talk[i];
        if (t > reach) {
            count = (t + unit - 1) / unit;
            reach = count * unit;
        }
        const std::uint32_t s = second[i];
        const bool isNight = kCrossesMidnight ? (s >= night.start) | (s < night.end)
                                              : (s >= night.start) & (s < night.end);
        const std::uint64_t mask = std::uint64_t{0} - static_cast<std::uint64_t>(isNight);
        units += count;
        nightUnits += count & mask;
        nightSeconds += t & mask;
    }
}

} // namespace

CallReplay::CallReplay(std::span<const LocalCall> calls) {
    for (CallDirection d : {CallDirection::Incoming, CallDirection::Outgoing}) {
        std::vector<const LocalCall*> sorted;
        for (const LocalCall& call : calls)
            if (call.direction == d)
                sorted.push_back(&call);
        std::stable_sort(sorted.begin(), sorted.end(), [](const LocalCall* a, const LocalCall* b) {
            return a->talkSeconds < b->talkSeconds;
        });
        Direction& target = d == CallDirection::Incoming ? m_incoming : m_outgoing;
        target.talk.reserve(sorted.size());
        target.secondOfDay.reserve(sorted.size());
        for (const LocalCall* call : sorted) {
            target.talk.push_back(call->talkSeconds);
            target.secondOfDay.push_back(call->secondOfDay);
            target.talkSeconds += call->talkSeconds;
        }
    }
}

DirectionTally CallReplay::tallyDirection(const Direction& calls, const DirectionTariff& tariff,
                                          std::uint32_t graceSeconds, const CallTerms& terms) {
    const Extended unit = tariff.billingUnitSeconds;
    // As the cost model, which divides even when there are no minutes.
    div(kOne, unit);

    DirectionTally tally;
    tally.talkSeconds = calls.talkSeconds;
    const std::size_t free = static_cast<std::size_t>(
        std::upper_bound(calls.talk.begin(), calls.talk.end(), graceSeconds) - calls.talk.begin());
    const NightTest night{static_cast<std::uint32_t>(terms.nightStartMinute) * 60,
                          static_cast<std::uint32_t>(terms.nightEndMinute) * 60};
    for (std::size_t i = 0; i < free; ++i) {
        tally.graceSeconds += calls.talk[i];
        if (terms.isNight(calls.secondOfDay[i]))
            tally.nightSeconds += calls.talk[i];
    }

    if (unit >= 1 && unit < kLongestUnit && unit == std::floor(unit)) {
        const auto whole = static_cast<std::uint64_t>(unit);
        std::uint64_t units = 0;
        std::uint64_t nightUnits = 0;
        if (night.start == night.end) // no night
            countUnits<false>(calls.talk, calls.secondOfDay, free, whole, {0, 0}, units, nightUnits,
                              tally.nightSeconds);
        else if (night.start < night.end)
            countUnits<false>(calls.talk, calls.secondOfDay, free, whole, night, units, nightUnits,
                              tally.nightSeconds);
        else
            countUnits<true>(calls.talk, calls.secondOfDay, free, whole, night, units, nightUnits,
                             tally.nightSeconds);
        // Exact: a count of units fits the 64-bit significand.
        tally.dayUnits = static_cast<Extended>(units - nightUnits);
        tally.nightUnits = static_cast<Extended>(nightUnits);
        return tally;
    }

    // A unit no field would hold (a fraction, a negative or a huge one):
    // each call's units in checked extended arithmetic.
    for (std::size_t i = free; i < calls.talk.size(); ++i) {
        const Extended units = std::ceil(div(static_cast<Extended>(calls.talk[i]), unit));
        if (terms.isNight(calls.secondOfDay[i])) {
            tally.nightUnits = add(tally.nightUnits, units);
            tally.nightSeconds += calls.talk[i];
        } else {
            tally.dayUnits = add(tally.dayUnits, units);
        }
    }
    return tally;
}

// Outgoing first, as in the cost model: its failure is the one reported.
TariffTally CallReplay::tally(const TariffParameters& params, const CallTerms& terms) const {
    TariffTally tally;
    tally.outgoing = tallyDirection(m_outgoing, params.outgoing, terms.outgoingGraceSeconds, terms);
    tally.incoming = tallyDirection(m_incoming, params.incoming, terms.incomingGraceSeconds, terms);
    return tally;
}

} // namespace tariff
