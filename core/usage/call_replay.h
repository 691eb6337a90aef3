#pragma once

#include "core/calc/extended.h"
#include "core/calc/tariff_params.h"
#include "core/tariff/call_terms.h"
#include "core/usage/local_calls.h"

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

namespace tariff {

// What one direction's calls come to under a tariff's terms.
struct DirectionTally {
    std::uint64_t talkSeconds = 0;
    std::uint64_t nightSeconds = 0; // of calls starting inside the night window
    std::uint64_t graceSeconds = 0; // of calls no longer than the grace interval
    // Billing units of the calls that are not free, by the price they take.
    Extended dayUnits = 0;
    Extended nightUnits = 0;
};

struct TariffTally {
    DirectionTally incoming;
    DirectionTally outgoing;
};

// A period's calls made ready to be billed under many tariffs. A night
// window is whole minutes, so what a window takes is summed by the minute of
// the day a call starts in: the talk once, and the units once for each
// billing unit and grace interval the tariffs have (a list of tariffs has
// few of those). Billing a tariff is then a sum over at most 1,440 minutes.
class CallReplay {
public:
    explicit CallReplay(std::span<const LocalCall> calls);

    // Every call billed as the operator bills it: free when its talk is no
    // longer than its direction's grace interval, else ceil(talk / unit)
    // units, counted as night units when it starts inside the night window.
    // Throws MathError "Floating point division by zero" for a zero billing
    // unit, as the cost model does, whether or not there are calls. Keeps
    // what it summed for the next tariff with the same unit and grace.
    TariffTally tally(const TariffParameters& params, const CallTerms& terms);

private:
    static constexpr std::size_t kMinutes = CallTerms::kMinutesPerDay;
    using ByMinute = std::array<std::uint64_t, kMinutes>;

    // Talk before every kStride-th call in the order by talk: the grace
    // interval's talk is one of these plus at most kStride - 1 calls.
    static constexpr std::size_t kStride = 256;

    struct Direction {
        // Each call as its talk << 32 | the minute of the day it starts in,
        // sorted, so the free calls are a prefix and the calls of one unit
        // count are a run: eight bytes a call, made and sorted in place.
        std::vector<std::uint64_t> keys;
        std::vector<std::uint64_t> talkBefore; // of the calls before each kStride-th
        std::uint64_t allTalk = 0;
        ByMinute talkByMinute{};
        // Units of the calls that are not free, by (unit, grace seconds).
        std::map<std::pair<std::uint64_t, std::uint32_t>, ByMinute> unitsByMinute;
    };

    static DirectionTally tallyDirection(Direction& calls, const DirectionTariff& tariff,
                                         std::uint32_t graceSeconds, const CallTerms& terms);

    Direction m_incoming;
    Direction m_outgoing;
};

} // namespace tariff
