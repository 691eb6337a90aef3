#include "core/calc/cost_model.h"

#include "core/calc/checked_math.h"

namespace tariff {

namespace {

// A percentage becomes a fraction by multiplying with the extended value
// nearest to 1/100, never by dividing by 100: the digits depend on it.
constexpr Extended kPercent = 0.01L;
constexpr Extended kOne = 1;
constexpr Extended kSecondsPerMinute = 60;

// Both directions run the same steps on their own parameters.
Real48 directionCost(Real48 minutes, const DirectionTariff& tariff) {
    const Extended f = sub(kOne, mul(tariff.graceShare, kPercent));
    const Real48 billable = Real48::store(mul(minutes.value(), f));
    // The price of a unit, day and night blended.
    const Extended n = sub(kOne, mul(tariff.nightShare, kPercent));
    const Extended d = mul(tariff.dayPrice, n);
    const Extended q = mul(tariff.nightShare, kPercent);
    const Real48 price = Real48::store(add(mul(tariff.nightPrice, q), d));
    // Divides even when there are no minutes, so a zero unit always fails.
    const Extended unitsPerMinute = div(kSecondsPerMinute, tariff.billingUnitSeconds);
    const Extended units = mul(billable.value(), unitsPerMinute);
    return Real48::store(mul(price.value(), units));
}

// directionCost's steps in plain arithmetic, for one minute: the line's
// slope in that direction.
Extended perMinute(const DirectionTariff& d) {
    const Extended night = d.nightShare * kPercent;
    const Extended price = d.nightPrice * night + d.dayPrice * (kOne - night);
    return (kOne - d.graceShare * kPercent) * (kSecondsPerMinute / d.billingUnitSeconds) * price;
}

} // namespace

Real48 outgoingCost(Real48 minutes, const TariffParameters& params) {
    return directionCost(minutes, params.outgoing);
}

Real48 incomingCost(Real48 minutes, const TariffParameters& params) {
    return directionCost(minutes, params.incoming);
}

Real48 monthlyCost(Real48 minutes, const TariffParameters& params) {
    return monthlyCost(minutes, params, {params.monthlyFee, 0});
}

// Outgoing first: its failure is the one reported when both would fail.
Real48 monthlyCost(Real48 minutes, const TariffParameters& params, const MonthTerms& terms) {
    const Extended t = sub(kOne, mul(params.incomingShare, kPercent));
    Real48 outgoingMinutes = Real48::store(mul(minutes.value(), t));
    if (terms.packageMinutes != 0) {
        const Extended past = sub(outgoingMinutes.value(), terms.packageMinutes);
        outgoingMinutes = Real48::store(past > 0 ? past : 0);
    }
    const Real48 outgoing = outgoingCost(outgoingMinutes, params);
    const Extended s = add(terms.fee, outgoing.value());
    const Extended v = mul(params.incomingShare, kPercent);
    const Real48 incomingMinutes = Real48::store(mul(minutes.value(), v));
    const Real48 incoming = incomingCost(incomingMinutes, params);
    return Real48::store(add(incoming.value(), s));
}

Extended rubleCost(Real48 dollars, Extended exchangeRate) {
    return mul(dollars.value(), exchangeRate);
}

Extended dollarCost(Real48 rubles, Extended exchangeRate) {
    return div(rubles.value(), exchangeRate);
}

Extended outgoingPerMinute(const TariffParameters& params) {
    return perMinute(params.outgoing);
}

Extended incomingPerMinute(const TariffParameters& params) {
    return perMinute(params.incoming);
}

CostLine costLine(const TariffParameters& params) {
    const Extended incoming = params.incomingShare * kPercent;
    return {params.monthlyFee,
            (kOne - incoming) * perMinute(params.outgoing) + incoming * perMinute(params.incoming)};
}

CostLine rubleLine(const CostLine& dollars, Extended exchangeRate) {
    return {dollars.fee * exchangeRate, dollars.perMinute * exchangeRate};
}

} // namespace tariff
