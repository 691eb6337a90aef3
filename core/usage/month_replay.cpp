#include "core/usage/month_replay.h"

#include "core/calc/checked_math.h"
#include "core/plan/month_bill.h"
#include "core/plan/package_counts.h"

#include <algorithm>
#include <cmath>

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
    : m_months(months.begin(), months.end()), m_byMonth(months.size()) {
    for (std::size_t m = 0; m < months.size(); ++m)
        m_byMonth[m].days = months[m];
    for (const LocalCall& call : calls) {
        const std::size_t m = monthOf(months, call.day);
        if (m < months.size())
            m_byMonth[m].calls.push_back(call);
    }
    for (const LocalSms& sms : sentSms) {
        const std::size_t m = monthOf(months, sms.day);
        if (m < months.size()) {
            m_byMonth[m].smsParts.push_back(sms.parts);
            m_byMonth[m].allSmsParts += sms.parts;
        }
    }
    for (Month& month : m_byMonth) {
        for (std::size_t i = 0; i < month.calls.size(); ++i)
            (month.calls[i].direction == CallDirection::Outgoing ? month.outgoing : month.incoming)
                .push_back(i);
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
            for (std::size_t index : source.outgoing)
                byMonth[m].push_back(static_cast<std::uint32_t>(
                    unitsOf(source.calls[index].talkSeconds, minimumSeconds, unit)));
        }
    }
    return byMonth;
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
            units.before.reserve(source.outgoing.size() + 1);
            units.before.push_back(0);
            std::array<std::uint64_t, kMinutes> counted{};
            for (std::size_t i = 0; i < source.outgoing.size(); ++i) {
                if (i % kStride == 0) {
                    ByMinute& checkpoint = units.checkpoints.emplace_back();
                    for (std::size_t minute = 0; minute < kMinutes; ++minute)
                        checkpoint[minute + 1] = checkpoint[minute] + counted[minute];
                }
                const LocalCall& call = source.calls[source.outgoing[i]];
                std::uint64_t u = 0;
                if (!plan.isFreeNumber(call.numberClass) && call.talkSeconds > terms.graceSeconds) {
                    u = callUnits[m][i];
                    ++units.connections;
                }
                counted[call.secondOfDay / 60] += u;
                units.before.push_back(units.before.back() + u);
            }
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
            for (std::size_t index : source.incoming) {
                const LocalCall& call = source.calls[index];
                if (call.talkSeconds > terms.graceSeconds)
                    counted[call.secondOfDay / 60] +=
                        unitsOf(call.talkSeconds, terms.minimumSeconds, unit);
            }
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
    for (const LocalCall& call : month.calls)
        bill.addCall(call.direction, call.talkSeconds, call.secondOfDay, call.numberClass);
    for (std::uint32_t parts : month.smsParts)
        bill.addSms(parts);
    return bill.counts(megabytes);
}

void MonthReplay::outgoingBySums(std::size_t m, const PlanTariff& plan, MonthCounts& counts) {
    const OutgoingUnits& out = outgoingUnits(m, plan);
    const Month& month = m_byMonth[m];
    const auto unit = static_cast<std::uint64_t>(plan.outgoing.unitSeconds);
    const std::uint64_t package = plan.packageMinutes * 60 / unit;
    const std::uint64_t total = out.before.back();
    counts.connections = out.connections;
    if (total <= package)
        return;
    // The call whose units cross the package's end: before[s] ≤ package <
    // before[s + 1].
    const auto s = static_cast<std::size_t>(
        std::upper_bound(out.before.begin(), out.before.end(), package) - out.before.begin() - 1);
    // Night units of the calls up to and with it.
    const std::size_t checkpoint = (s + 1) / kStride;
    std::uint64_t nightBefore = checkpoint < out.checkpoints.size()
                                    ? nightOf(out.checkpoints[checkpoint], plan)
                                    : nightOf(out.all, plan);
    for (std::size_t i = checkpoint * kStride; i <= s; ++i)
        if (plan.isNight(month.calls[month.outgoing[i]].secondOfDay))
            nightBefore += out.before[i + 1] - out.before[i];
    std::uint64_t night = nightOf(out.all, plan) - nightBefore;
    if (plan.isNight(month.calls[month.outgoing[s]].secondOfDay))
        night += out.before[s + 1] - package;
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
        const LocalCall& call = month.calls[month.outgoing[i]];
        if (plan.isFreeNumber(call.numberClass) || call.talkSeconds <= terms.graceSeconds)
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
