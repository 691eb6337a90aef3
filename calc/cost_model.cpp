#include "calc/cost_model.h"

#include "calc/cost_steps.h"

namespace tariff {

using namespace cost_steps;

namespace {

// Both directions run the same steps on their own parameters.
Real48 directionCost(Real48 minutes, const TDirectionTariff& tariff) {
    const Real48 billable = Real48::store(mul(minutes.value(), billableShare(tariff)));
    const Real48 price = blendedPrice(tariff);
    // Divides even when there are no minutes, so a zero unit always fails.
    const Extended units = mul(billable.value(), unitsPerMinute(tariff));
    return Real48::store(mul(price.value(), units));
}

} // namespace

Real48 CalcOut(Real48 minutes, const TTariffParams& params) {
    return directionCost(minutes, params.Outgoing);
}

Real48 CalcIn(Real48 minutes, const TTariffParams& params) {
    return directionCost(minutes, params.Incoming);
}

// Outgoing first: its failure is the one reported when both would fail.
Real48 CalcAll(Real48 minutes, const TTariffParams& params) {
    const Real48 outgoingMinutes = Real48::store(mul(minutes.value(), outgoingShare(params)));
    const Real48 outgoingCost = CalcOut(outgoingMinutes, params);
    const Extended s = add(params.Fee, outgoingCost.value());
    const Real48 incomingMinutes = Real48::store(mul(minutes.value(), incomingShare(params)));
    const Real48 incomingCost = CalcIn(incomingMinutes, params);
    return Real48::store(add(incomingCost.value(), s));
}

} // namespace tariff
