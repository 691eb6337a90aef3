#include "compare/cost_line.h"

namespace tariff {

namespace {

// The same constant as the cost model's: a percentage times the extended
// value nearest to 1/100.
constexpr Extended kPercent = 0.01L;
constexpr Extended kSecondsPerMinute = 60;

Extended perMinute(const DirectionTariff& d) {
    const Extended night = d.nightShare * kPercent;
    const Extended price = d.nightPrice * night + d.dayPrice * (1 - night);
    return (1 - d.graceShare * kPercent) * (kSecondsPerMinute / d.billingUnitSeconds) * price;
}

} // namespace

CostLine costLine(const TariffParameters& params) {
    const Extended incoming = params.incomingShare * kPercent;
    return {params.monthlyFee,
            (1 - incoming) * perMinute(params.outgoing) + incoming * perMinute(params.incoming)};
}

} // namespace tariff
