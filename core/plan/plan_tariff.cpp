#include "core/plan/plan_tariff.h"

#include "core/calc/checked_math.h"
#include "core/plan/package_counts.h"

namespace tariff {

std::uint64_t dataSteps(const PlanTariff& plan, std::uint64_t megabytes) {
    return startedSteps(pastPackage(megabytes, plan.packageMegabytes), plan.dataStepMegabytes);
}

Extended monthCost(const PlanTariff& plan, const MonthCounts& counts, std::int64_t days) {
    const auto priced = [](Extended count, Extended price) { return mul(count, price); };
    Extended cost = add(plan.monthlyFee, mul(plan.dailyFee, static_cast<Extended>(days)));
    cost = add(cost, priced(counts.outgoingDayUnits, plan.outgoing.dayPrice));
    cost = add(cost, priced(counts.outgoingNightUnits, plan.outgoing.nightPrice));
    cost = add(cost, priced(static_cast<Extended>(counts.connections), plan.connectionFee));
    cost = add(cost, priced(counts.incomingDayUnits, plan.incoming.dayPrice));
    cost = add(cost, priced(counts.incomingNightUnits, plan.incoming.nightPrice));
    cost = add(cost, priced(static_cast<Extended>(counts.smsParts), plan.smsPrice));
    return add(cost, priced(static_cast<Extended>(counts.dataSteps), plan.dataStepPrice));
}

} // namespace tariff
