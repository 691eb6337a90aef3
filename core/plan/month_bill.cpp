#include "core/plan/month_bill.h"

#include "core/calc/checked_math.h"

#include <algorithm>
#include <cmath>

namespace tariff {

MonthBill::MonthBill(const PlanTariff& plan)
    : m_plan(plan), m_packageSeconds(static_cast<Extended>(plan.packageMinutes) * 60),
      m_packageSms(plan.packageSms) {
    // As the cost model, which divides even when there are no calls:
    // outgoing first, its failure the one reported.
    div(Extended{1}, plan.outgoing.unitSeconds);
    div(Extended{1}, plan.incoming.unitSeconds);
}

CallCharge MonthBill::addCall(CallDirection direction, std::uint32_t talkSeconds,
                              std::uint32_t secondOfDay, std::uint8_t numberClass) {
    const bool outgoing = direction == CallDirection::Outgoing;
    const PlanDirection& terms = outgoing ? m_plan.outgoing : m_plan.incoming;
    CallCharge charge;
    if (outgoing && m_plan.isFreeNumber(numberClass)) {
        charge.free = FreeReason::FreeNumber;
        return charge;
    }
    if (talkSeconds <= terms.graceSeconds) {
        charge.free = FreeReason::Grace;
        return charge;
    }
    const Extended billed = static_cast<Extended>(std::max(talkSeconds, terms.minimumSeconds));
    charge.units = std::ceil(div(billed, terms.unitSeconds));
    charge.night = m_plan.isNight(secondOfDay);
    if (outgoing) {
        charge.connectionFee = true;
        ++m_counts.connections;
        const Extended covers = std::floor(div(m_packageSeconds, terms.unitSeconds));
        charge.unitsFromPackage =
            std::clamp(covers, Extended{0}, std::max(charge.units, Extended{0}));
        m_packageSeconds = sub(m_packageSeconds, mul(charge.unitsFromPackage, terms.unitSeconds));
    }
    charge.unitsPriced = sub(charge.units, charge.unitsFromPackage);
    Extended& tally =
        outgoing ? (charge.night ? m_counts.outgoingNightUnits : m_counts.outgoingDayUnits)
                 : (charge.night ? m_counts.incomingNightUnits : m_counts.incomingDayUnits);
    tally = add(tally, charge.unitsPriced);
    return charge;
}

SmsCharge MonthBill::addSms(std::uint64_t parts) {
    SmsCharge charge;
    charge.partsFromPackage = std::min(parts, m_packageSms);
    charge.partsPriced = parts - charge.partsFromPackage;
    m_packageSms -= charge.partsFromPackage;
    m_counts.smsParts += charge.partsPriced;
    return charge;
}

MonthBill MonthBill::under(const PlanTariff& other) const {
    MonthBill bill(other);
    bill.m_packageSeconds = m_packageSeconds;
    bill.m_packageSms = m_packageSms;
    return bill;
}

MonthCounts MonthBill::counts(std::uint64_t megabytes) const {
    MonthCounts counts = m_counts;
    counts.dataSteps = dataSteps(m_plan, megabytes);
    return counts;
}

Extended MonthBill::cost(std::int64_t days, std::uint64_t megabytes) const {
    return monthCost(m_plan, counts(megabytes), days);
}

} // namespace tariff
