#include "core/audit/event_prices.h"

#include "core/calc/checked_math.h"
#include "core/plan/package_counts.h"

namespace tariff {

Extended callPrice(const PlanTariff& plan, CallDirection direction, const CallCharge& charge) {
    const PlanDirection& terms =
        direction == CallDirection::Outgoing ? plan.outgoing : plan.incoming;
    const Extended price =
        mul(charge.unitsPriced, charge.night ? terms.nightPrice : terms.dayPrice);
    return charge.connectionFee ? add(plan.connectionFee, price) : price;
}

Extended smsPrice(const PlanTariff& plan, const SmsCharge& charge) {
    return mul(static_cast<Extended>(charge.partsPriced), plan.smsPrice);
}

Extended dataPrice(const PlanTariff& plan, std::uint64_t thousandthsBefore,
                   std::uint64_t thousandthsAfter) {
    const std::uint64_t before = dataSteps(plan, startedMegabytes(thousandthsBefore));
    const std::uint64_t after = dataSteps(plan, startedMegabytes(thousandthsAfter));
    return mul(static_cast<Extended>(after - before), plan.dataStepPrice);
}

} // namespace tariff
