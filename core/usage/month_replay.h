#pragma once

#include "core/plan/billing_months.h"
#include "core/plan/plan_tariff.h"
#include "core/usage/local_calls.h"

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <tuple>
#include <vector>

namespace tariff {

// A period's calls and sent SMS split into whole billing months and made
// ready to be billed under many plans. What MonthBill gives event by event
// this gives by sums: a month's outgoing units in order of start, summed
// once for each billing unit, grace, minimum and set of free numbers the
// plans have (a list of plans has few of those; the first plan of a kind
// is priced in one pass, the sums made for the second), so that the call
// straddling the end of a package is found by a binary search, and the
// night units of the calls before it from sums by the minute of the day
// taken every few thousand calls. A plan with a unit that is no whole
// number of seconds is billed event by event.
class MonthReplay {
public:
    // The calls and SMS in order of their start (as mergedCalls and
    // mergedMessages give them: by the moment, so that the hour a clock
    // change repeats keeps its order); the months in order. The calls are
    // not copied: they must outlive the replay.
    MonthReplay(std::span<const LocalCall> calls, std::span<const LocalSms> sentSms,
                std::span<const BillingMonth> months);

    // Each month's counts under the plan, with the data steps of the same
    // megabytes every month. Throws MathError for a zero billing unit.
    std::vector<MonthCounts> counts(const PlanTariff& plan, std::uint64_t megabytes);
    // The same with each month's own megabytes (a bill's), one per month.
    std::vector<MonthCounts> counts(const PlanTariff& plan,
                                    std::span<const std::uint64_t> megabytesByMonth);

    std::span<const BillingMonth> months() const { return m_months; }

private:
    static constexpr std::size_t kMinutes = 24 * 60;
    static constexpr std::size_t kStride = 2048; // outgoing calls between two checkpoints
    // Units of calls starting before each minute of the day: [m] sums the
    // minutes before m, so a window is two subtractions.
    using ByMinute = std::array<std::uint64_t, kMinutes + 1>;

    // Calls [begin, end) of m_calls.
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    // A month's calls as runs of m_calls, in order of start: one run, unless
    // a clock change put a call before the month's first day after it. Its
    // outgoing calls are also listed by index (four bytes a call), as the
    // plans' passes over them need no test of the direction.
    struct Month {
        BillingMonth days;
        std::vector<Run> runs;
        std::vector<std::uint32_t> outgoing;
        std::vector<std::uint32_t> smsParts;
        std::uint64_t allSmsParts = 0;
    };

    // A month's outgoing calls under one unit, grace, minimum and set of
    // free numbers, summed before every kStride-th of them (the first's
    // are nothing): the call crossing a package's end is then found among at
    // most kStride of them.
    struct Checkpoint {
        std::uint64_t unitsBefore = 0; // of the outgoing calls before it
        ByMinute byMinute{};           // the same, by the minute they start in
    };
    struct OutgoingUnits {
        std::vector<Checkpoint> checkpoints;
        ByMinute all{};
        std::uint64_t allUnits = 0;
        std::uint64_t connections = 0;
    };
    using OutgoingKey = std::tuple<std::uint64_t, std::uint32_t, std::uint32_t, std::uint64_t>;
    using IncomingKey = std::tuple<std::uint64_t, std::uint32_t, std::uint32_t>;

    static bool wholeUnit(Extended unit);
    // Each month's outgoing calls' units under a unit and a minimum.
    const std::vector<std::vector<std::uint32_t>>& outgoingCallUnits(std::uint64_t unit,
                                                                     std::uint32_t minimumSeconds);
    const OutgoingUnits& outgoingUnits(std::size_t month, const PlanTariff& plan);
    const ByMinute& incomingUnits(std::size_t month, const PlanTariff& plan);
    void outgoingBySums(std::size_t month, const PlanTariff& plan, MonthCounts& counts);
    void outgoingInOnePass(std::size_t month, const PlanTariff& plan, MonthCounts& counts) const;
    // Calls f(call) for each of the month's calls in order.
    template <class F> void forEachCall(const Month& month, F f) const;
    MonthCounts eventByEvent(const Month& month, const PlanTariff& plan,
                             std::uint64_t megabytes) const;

    std::span<const LocalCall> m_calls;
    std::vector<BillingMonth> m_months;
    std::vector<Month> m_byMonth;
    std::map<std::pair<std::uint64_t, std::uint32_t>, std::vector<std::vector<std::uint32_t>>>
        m_outgoingCallUnits;
    std::map<OutgoingKey, std::vector<OutgoingUnits>> m_outgoing; // one per month
    std::map<OutgoingKey, std::size_t> m_uses;
    std::map<IncomingKey, std::vector<ByMinute>> m_incoming;
};

} // namespace tariff
