#pragma once

#include "calc/extended.h"
#include "calc/tariff_params.h"
#include "compare/call_terms.h"
#include "usage/local_calls.h"

#include <array>
#include <cstdint>
#include <span>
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

// A period's calls made ready to be billed under many tariffs: each
// direction's calls sorted by length, so the free ones are a prefix and a
// call's unit count changes only where the length passes a multiple of the
// unit. Billing a tariff is then one pass with no division per call.
class CallReplay {
public:
    explicit CallReplay(std::span<const LocalCall> calls);

    // Every call billed as the operator bills it: free when its talk is no
    // longer than its direction's grace interval, else ceil(talk / unit)
    // units, counted as night units when it starts inside the night window.
    // Throws MathError "Floating point division by zero" for a zero billing
    // unit, as the cost model does, whether or not there are calls.
    TariffTally tally(const TariffParameters& params, const CallTerms& terms) const;

private:
    // Structure of arrays: the pass reads only what it needs.
    struct Direction {
        std::vector<std::uint32_t> talk; // ascending
        std::vector<std::uint32_t> secondOfDay;
        std::uint64_t talkSeconds = 0;
    };

    static DirectionTally tallyDirection(const Direction& calls, const DirectionTariff& tariff,
                                         std::uint32_t graceSeconds, const CallTerms& terms);

    Direction m_incoming;
    Direction m_outgoing;
};

} // namespace tariff
