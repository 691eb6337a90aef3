#pragma once

#include "calc/checked_math.h"
#include "calc/real48.h"
#include "calc/tariff_params.h"

// The steps of the monthly cost that depend on the tariff's parameters alone,
// shared by the row-by-row cost and the prepared one. Each is checked
// arithmetic in a fixed order, so a fault is the same wherever it is met.
namespace tariff::cost_steps {

// A percentage becomes a fraction by multiplying with the extended value
// nearest to 1/100, never by dividing by 100: the digits depend on it.
inline constexpr Extended kPercent = 0.01L;
inline constexpr Extended kOne = 1;
inline constexpr Extended kSecondsPerMinute = 60;

// The share of the minutes that goes out, and the share that comes in.
inline Extended outgoingShare(const TariffParameters& params) {
    return sub(kOne, mul(params.incomingShare, kPercent));
}
inline Extended incomingShare(const TariffParameters& params) {
    return mul(params.incomingShare, kPercent);
}

// The share of a direction's minutes that is billed.
inline Extended billableShare(const DirectionTariff& tariff) {
    return sub(kOne, mul(tariff.graceShare, kPercent));
}

// The price of a unit, day and night blended, as stored.
inline Real48 blendedPrice(const DirectionTariff& tariff) {
    const Extended n = sub(kOne, mul(tariff.nightShare, kPercent));
    const Extended d = mul(tariff.dayPrice, n);
    const Extended q = mul(tariff.nightShare, kPercent);
    return Real48::store(add(mul(tariff.nightPrice, q), d));
}

inline Extended unitsPerMinute(const DirectionTariff& tariff) {
    return div(kSecondsPerMinute, tariff.billingUnitSeconds);
}

} // namespace tariff::cost_steps
