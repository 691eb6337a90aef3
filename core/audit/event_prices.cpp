#include "core/audit/event_prices.h"

#include "core/calc/checked_math.h"

namespace tariff {

namespace {

constexpr std::uint64_t kThousandthsPerMegabyte = 1024 * 1000;

std::uint64_t startedMegabytes(std::uint64_t thousandths) {
    return thousandths / kThousandthsPerMegabyte +
           (thousandths % kThousandthsPerMegabyte != 0 ? 1 : 0);
}

} // namespace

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
