#include "bench/floors.h"

#include <cstdio>

namespace tariff::bench {

namespace {

constexpr Extended kPercent = 0.01L;

Extended uncheckedDirection(Extended minutes, const TDirectionTariff& t) {
    const Extended billable = minutes * (1 - t.Free * kPercent);
    const Extended price =
        t.Night * (t.NightProc * kPercent) + t.Day * (1 - t.NightProc * kPercent);
    return price * (billable * (60 / t.Point));
}

} // namespace

Extended uncheckedTotal(Extended minutes, const TTariffParams& params) {
    const Extended outgoing =
        uncheckedDirection(minutes * (1 - params.Total * kPercent), params.Outgoing);
    const Extended incoming =
        uncheckedDirection(minutes * (params.Total * kPercent), params.Incoming);
    return incoming + (params.Fee + outgoing);
}

int exactDigits(Extended value, char* out, std::size_t size) {
    return std::snprintf(out, size, "%.17Le", value);
}

} // namespace tariff::bench
