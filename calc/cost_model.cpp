#include "calc/cost_model.h"

#include "calc/checked_math.h"

namespace tariff {

namespace {

// A percentage becomes a fraction by multiplying with the extended value
// nearest to 1/100, never by dividing by 100: the digits depend on it.
constexpr Extended kPercent = 0.01L;
constexpr Extended kOne = 1;
constexpr Extended kSecondsPerMinute = 60;

// Both directions run the same steps on their own parameters.
Real48 directionCost(Real48 minutes, const TDirectionTariff& tariff) {
    const Extended f = sub(kOne, mul(tariff.Free, kPercent));
    const Real48 billable = Real48::store(mul(minutes.value(), f));
    const Extended n = sub(kOne, mul(tariff.NightProc, kPercent));
    const Extended d = mul(tariff.Day, n);
    const Extended q = mul(tariff.NightProc, kPercent);
    const Real48 price = Real48::store(add(mul(tariff.Night, q), d));
    // Divides even when there are no minutes, so a zero unit always fails.
    const Extended unitsPerMinute = div(kSecondsPerMinute, tariff.Point);
    const Extended units = mul(billable.value(), unitsPerMinute);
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
    const Extended t = sub(kOne, mul(params.Total, kPercent));
    const Real48 outgoingMinutes = Real48::store(mul(minutes.value(), t));
    const Real48 outgoingCost = CalcOut(outgoingMinutes, params);
    const Extended s = add(params.Fee, outgoingCost.value());
    const Extended v = mul(params.Total, kPercent);
    const Real48 incomingMinutes = Real48::store(mul(minutes.value(), v));
    const Real48 incomingCost = CalcIn(incomingMinutes, params);
    return Real48::store(add(incomingCost.value(), s));
}

} // namespace tariff
