#include "core/usage/month_replay.h"

#include "core/calc/checked_math.h"
#include "core/plan/month_bill.h"
#include "core/plan/package_counts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tariff {

namespace {

// Whole units below this are counted exactly (talk fits in 32 bits).
constexpr Extended kLongestUnit = 4294967296.0L;

// ceil(max(talk, minimum) / unit) for a unit wholeUnit takes: 32-bit division.
std::uint64_t unitsOf(std::uint32_t talk, std::uint32_t minimum, std::uint64_t unit) {
    const std::uint32_t billed = std::max(talk, minimum);
    const auto whole = static_cast<std::uint32_t>(unit);
    return billed / whole + (billed % whole != 0 ? 1 : 0);
}

// The month's index of a day; months are in order and do not overlap.
std::size_t monthOf(std::span<const BillingMonth> months, DayNumber day) {
    const auto after =
        std::upper_bound(months.begin(), months.end(), day,
                         [](DayNumber d, const BillingMonth& month) { return d < month.first; });
    if (after == months.begin())
        return months.size();
    const auto at = static_cast<std::size_t>(after - months.begin()) - 1;
    return day <= months[at].last ? at : months.size();
}

// An outgoing call that takes units: not to a free number, longer than the
// grace interval.
bool isBilled(const LocalCall& call, const PlanTariff& plan) {
    return !plan.isFreeNumber(call.numberClass) && call.talkSeconds > plan.outgoing.graceSeconds;
}

template <class ByMinute> std::uint64_t nightOf(const ByMinute& byMinute, const PlanTariff& plan) {
    const auto start = static_cast<std::size_t>(plan.nightStartMinute);
    const auto end = static_cast<std::size_t>(plan.nightEndMinute);
    if (start <= end)
        return byMinute[end] - byMinute[start];
    return byMinute.back() - byMinute[start] + byMinute[end];
}

} // namespace

MonthReplay::MonthReplay(std::span<const LocalCall> calls, std::span<const LocalSms> sentSms,
                         std::span<const BillingMonth> months)
    : m_calls(calls), m_months(months.begin(), months.end()), m_byMonth(months.size()) {
    for (std::size_t m = 0; m < months.size(); ++m)
        m_byMonth[m].days = months[m];
    if (calls.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("MonthReplay: more calls than 32-bit indices reach");
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const std::size_t m = monthOf(months, calls[i].day);
        if (m == months.size())
            continue;
        Month& month = m_byMonth[m];
        if (month.runs.empty() || month.runs.back().end != i)
            month.runs.push_back({i, i});
        ++month.runs.back().end;
        if (calls[i].direction == CallDirection::Outgoing)
            month.outgoing.push_back(static_cast<std::uint32_t>(i));
    }
    for (const LocalSms& sms : sentSms) {
        const std::size_t m = monthOf(months, sms.day);
        if (m < months.size()) {
            m_byMonth[m].smsParts.push_back(sms.parts);
            m_byMonth[m].allSmsParts += sms.parts;
        }
    }
}

bool MonthReplay::wholeUnit(Extended unit) {
    return unit >= 1 && unit < kLongestUnit && unit == std::floor(unit);
}

const std::vector<std::vector<std::uint32_t>>&
MonthReplay::outgoingCallUnits(std::uint64_t unit, std::uint32_t minimumSeconds) {
    auto [place, isNew] = m_outgoingCallUnits.try_emplace({unit, minimumSeconds});
    std::vector<std::vector<std::uint32_t>>& byMonth = place->second;
    if (isNew) {
        byMonth.resize(m_byMonth.size());
        for (std::size_t m = 0; m < m_byMonth.size(); ++m) {
            const Month& source = m_byMonth[m];
            byMonth[m].reserve(source.outgoing.size());
            for (std::uint32_t index : source.outgoing)
                byMonth[m].push_back(static_cast<std::uint32_t>(
                    unitsOf(m_calls[index].talkSeconds, minimumSeconds, unit)));
        }
    }
    return byMonth;
}

template <class F> void MonthReplay::forEachCall(const Month& month, F f) const {
    for (const Run& run : month.runs)
        for (std::size_t c = run.begin; c < run.end; ++c)
            f(m_calls[c]);
}

const MonthReplay::OutgoingUnits& MonthReplay::outgoingUnits(std::size_t month,
                                                             const PlanTariff& plan) {
    const PlanDirection& terms = plan.outgoing;
    const auto unit = static_cast<std::uint64_t>(terms.unitSeconds);
    const OutgoingKey key{unit, terms.graceSeconds, terms.minimumSeconds, plan.freeClasses};
    auto [place, isNew] = m_outgoing.try_emplace(key);
    std::vector<OutgoingUnits>& byMonth = place->second;
    if (isNew) {
        const std::vector<std::vector<std::uint32_t>>& callUnits =
            outgoingCallUnits(unit, terms.minimumSeconds);
        byMonth.resize(m_byMonth.size());
        for (std::size_t m = 0; m < m_byMonth.size(); ++m) {
            const Month& source = m_byMonth[m];
            OutgoingUnits& units = byMonth[m];
            units.checkpoints.reserve(source.outgoing.size() / kStride);
            std::array<std::uint64_t, kMinutes> counted{};
            std::uint64_t before = 0;
            for (std::size_t i = 0; i < source.outgoing.size(); ++i) {
                if (i > 0 && i % kStride == 0) {
                    Checkpoint& checkpoint = units.checkpoints.emplace_back();
                    checkpoint.unitsBefore = before;
                    for (std::size_t minute = 0; minute < kMinutes; ++minute)
                        checkpoint.byMinute[minute + 1] =
                            checkpoint.byMinute[minute] + counted[minute];
                }
                const LocalCall& call = m_calls[source.outgoing[i]];
                const bool billed = isBilled(call, plan);
                const std::uint64_t u = billed ? callUnits[m][i] : 0;
                units.connections += billed ? 1 : 0;
                counted[call.secondOfDay / 60] += u;
                before += u;
            }
            units.allUnits = before;
            for (std::size_t minute = 0; minute < kMinutes; ++minute)
                units.all[minute + 1] = units.all[minute] + counted[minute];
        }
    }
    return byMonth[month];
}

const MonthReplay::ByMinute& MonthReplay::incomingUnits(std::size_t month, const PlanTariff& plan) {
    const PlanDirection& terms = plan.incoming;
    const auto unit = static_cast<std::uint64_t>(terms.unitSeconds);
    const IncomingKey key{unit, terms.graceSeconds, terms.minimumSeconds};
    auto [place, isNew] = m_incoming.try_emplace(key);
    std::vector<ByMinute>& byMonth = place->second;
    if (isNew) {
        byMonth.resize(m_byMonth.size());
        for (std::size_t m = 0; m < m_byMonth.size(); ++m) {
            const Month& source = m_byMonth[m];
            std::array<std::uint64_t, kMinutes> counted{};
            forEachCall(source, [&](const LocalCall& call) {
                if (call.direction == CallDirection::Incoming &&
                    call.talkSeconds > terms.graceSeconds)
                    counted[call.secondOfDay / 60] +=
                        unitsOf(call.talkSeconds, terms.minimumSeconds, unit);
            });
            ByMinute& all = byMonth[m];
            all[0] = 0;
            for (std::size_t minute = 0; minute < kMinutes; ++minute)
                all[minute + 1] = all[minute] + counted[minute];
        }
    }
    return byMonth[month];
}

MonthCounts MonthReplay::eventByEvent(const Month& month, const PlanTariff& plan,
                                      std::uint64_t megabytes) const {
    MonthBill bill(plan);
    forEachCall(month, [&](const LocalCall& call) {
        bill.addCall(call.direction, call.talkSeconds, call.secondOfDay, call.numberClass);
    });
    for (std::uint32_t parts : month.smsParts)
        bill.addSms(parts);
    return bill.counts(megabytes);
}

void MonthReplay::outgoingBySums(std::size_t m, const PlanTariff& plan, MonthCounts& counts) {
    const OutgoingUnits& out = outgoingUnits(m, plan);
    const Month& month = m_byMonth[m];
    const auto unit = static_cast<std::uint64_t>(plan.outgoing.unitSeconds);
    const std::vector<std::uint32_t>& callUnits =
        m_outgoingCallUnits.at({unit, plan.outgoing.minimumSeconds})[m];
    const std::uint64_t package = plan.packageMinutes * 60 / unit;
    const std::uint64_t total = out.allUnits;
    counts.connections = out.connections;
    if (total <= package)
        return;
    // The last checkpoint no later than the package's end (else the month's
    // start), then the call whose units cross it: before it ≤ package < with
    // it.
    const auto after =
        std::upper_bound(out.checkpoints.begin(), out.checkpoints.end(), package,
                         [](std::uint64_t p, const Checkpoint& c) { return p < c.unitsBefore; });
    std::size_t s = 0; // of the outgoing calls
    std::uint64_t before = 0;
    // Night units of the calls up to and with it.
    std::uint64_t nightBefore = 0;
    if (after != out.checkpoints.begin()) {
        const Checkpoint& checkpoint = *(after - 1);
        s = static_cast<std::size_t>(after - out.checkpoints.begin()) * kStride;
        before = checkpoint.unitsBefore;
        nightBefore = nightOf(checkpoint.byMinute, plan);
    }
    std::uint64_t u = 0;
    bool crossingAtNight = false;
    for (;; ++s) {
        const LocalCall& call = m_calls[month.outgoing[s]];
        u = isBilled(call, plan) ? callUnits[s] : 0;
        crossingAtNight = plan.isNight(call.secondOfDay);
        if (crossingAtNight)
            nightBefore += u;
        if (before + u > package)
            break;
        before += u;
    }
    std::uint64_t night = nightOf(out.all, plan) - nightBefore;
    if (crossingAtNight)
        night += before + u - package;
    // Exact: counts of units fit the 64-bit significand.
    counts.outgoingNightUnits = static_cast<Extended>(night);
    counts.outgoingDayUnits = static_cast<Extended>(total - package - night);
}

void MonthReplay::outgoingInOnePass(std::size_t m, const PlanTariff& plan,
                                    MonthCounts& counts) const {
    const Month& month = m_byMonth[m];
    const PlanDirection& terms = plan.outgoing;
    const auto unit = static_cast<std::uint64_t>(terms.unitSeconds);
    const std::vector<std::uint32_t>& units =
        m_outgoingCallUnits.at({unit, terms.minimumSeconds})[m];
    std::uint64_t package = plan.packageMinutes * 60 / unit;
    std::uint64_t day = 0;
    std::uint64_t night = 0;
    for (std::size_t i = 0; i < month.outgoing.size(); ++i) {
        const LocalCall& call = m_calls[month.outgoing[i]];
        if (!isBilled(call, plan))
            continue;
        ++counts.connections;
        const std::uint64_t u = units[i];
        const std::uint64_t covered = std::min(u, package);
        package -= covered;
        (plan.isNight(call.secondOfDay) ? night : day) += u - covered;
    }
    counts.outgoingDayUnits = static_cast<Extended>(day);
    counts.outgoingNightUnits = static_cast<Extended>(night);
}

std::vector<MonthCounts> MonthReplay::counts(const PlanTariff& plan, std::uint64_t megabytes) {
    const std::vector<std::uint64_t> sameEveryMonth(m_byMonth.size(), megabytes);
    return counts(plan, sameEveryMonth);
}

std::vector<MonthCounts> MonthReplay::counts(const PlanTariff& plan,
                                             std::span<const std::uint64_t> megabytesByMonth) {
    // As the cost model, which divides even when there are no calls:
    // outgoing first, its failure the one reported.
    div(Extended{1}, plan.outgoing.unitSeconds);
    div(Extended{1}, plan.incoming.unitSeconds);
    std::vector<MonthCounts> result;
    result.reserve(m_byMonth.size());
    if (!wholeUnit(plan.outgoing.unitSeconds) || !wholeUnit(plan.incoming.unitSeconds)) {
        for (std::size_t m = 0; m < m_byMonth.size(); ++m)
            result.push_back(eventByEvent(m_byMonth[m], plan, megabytesByMonth[m]));
        return result;
    }
    // The sums of a unit, grace, minimum and set of free numbers are made on
    // their second use: a plan alone of its kind is priced sooner in one
    // pass over its months' calls.
    const PlanDirection& out = plan.outgoing;
    const OutgoingKey key{static_cast<std::uint64_t>(out.unitSeconds), out.graceSeconds,
                          out.minimumSeconds, plan.freeClasses};
    const bool bySums = ++m_uses[key] > 1;
    outgoingCallUnits(std::get<0>(key), out.minimumSeconds);
    for (std::size_t m = 0; m < m_byMonth.size(); ++m) {
        const Month& month = m_byMonth[m];
        MonthCounts counts;
        if (bySums)
            outgoingBySums(m, plan, counts);
        else
            outgoingInOnePass(m, plan, counts);
        const ByMinute& in = incomingUnits(m, plan);
        const std::uint64_t inNight = nightOf(in, plan);
        counts.incomingNightUnits = static_cast<Extended>(inNight);
        counts.incomingDayUnits = static_cast<Extended>(in.back() - inNight);
        counts.smsParts = pastPackage(month.allSmsParts, plan.packageSms);
        counts.dataSteps = dataSteps(plan, megabytesByMonth[m]);
        result.push_back(counts);
    }
    return result;
}

} // namespace tariff
