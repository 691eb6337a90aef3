#include "bench/floors.h"

#include <cstdio>

namespace tariff::bench {

namespace {

constexpr Extended kPercent = 0.01L;

} // namespace

UncheckedPrepared::UncheckedPrepared(const TariffParameters& params)
    : m_fee(params.monthlyFee), m_outgoingShare(1 - params.incomingShare * kPercent),
      m_incomingShare(params.incomingShare * kPercent), m_outgoing(prepare(params.outgoing)),
      m_incoming(prepare(params.incoming)) {}

UncheckedPrepared::Direction UncheckedPrepared::prepare(const DirectionTariff& t) {
    return {1 - t.graceShare * kPercent,
            t.nightPrice * (t.nightShare * kPercent) + t.dayPrice * (1 - t.nightShare * kPercent),
            60 / t.billingUnitSeconds};
}

Extended UncheckedPrepared::cost(Extended minutes, const Direction& d) {
    return d.price * (minutes * d.billableShare * d.unitsPerMinute);
}

Extended UncheckedPrepared::total(Extended minutes) const {
    const Extended outgoing = cost(minutes * m_outgoingShare, m_outgoing);
    return cost(minutes * m_incomingShare, m_incoming) + (m_fee + outgoing);
}

// The parameter steps redone for every row, as the row-by-row cost does.
Extended uncheckedTotal(Extended minutes, const TariffParameters& params) {
    return UncheckedPrepared(params).total(minutes);
}

int exactDigits(Extended value, char* out, std::size_t size) {
    return std::snprintf(out, size, "%.17Le", value);
}

} // namespace tariff::bench
