#include "calc/cost_model.h"

#include "calc/cost_steps.h"

namespace tariff {

using namespace cost_steps;

namespace {

// Both directions run the same steps on their own parameters.
Real48 directionCost(Real48 minutes, const DirectionTariff& tariff) {
    const Real48 billable = Real48::store(mul(minutes.value(), billableShare(tariff)));
    const Real48 price = blendedPrice(tariff);
    // Divides even when there are no minutes, so a zero unit always fails.
    const Extended units = mul(billable.value(), unitsPerMinute(tariff));
    return Real48::store(mul(price.value(), units));
}

} // namespace

Real48 outgoingCost(Real48 minutes, const TariffParameters& params) {
    return directionCost(minutes, params.outgoing);
}

Real48 incomingCost(Real48 minutes, const TariffParameters& params) {
    return directionCost(minutes, params.incoming);
}

// Outgoing first: its failure is the one reported when both would fail.
Real48 monthlyCost(Real48 minutes, const TariffParameters& params) {
    const Real48 outgoingMinutes = Real48::store(mul(minutes.value(), outgoingShare(params)));
    const Real48 outgoing = outgoingCost(outgoingMinutes, params);
    const Extended s = add(params.monthlyFee, outgoing.value());
    const Real48 incomingMinutes = Real48::store(mul(minutes.value(), incomingShare(params)));
    const Real48 incoming = incomingCost(incomingMinutes, params);
    return Real48::store(add(incoming.value(), s));
}

} // namespace tariff
