#include "bench/floors.h"

#include <cstdio>

namespace tariff::bench {

namespace {

constexpr Extended kPercent = 0.01L;

} // namespace

UncheckedPrepared::UncheckedPrepared(const TTariffParams& params)
    : m_fee(params.Fee), m_outgoingShare(1 - params.Total * kPercent),
      m_incomingShare(params.Total * kPercent), m_outgoing(prepare(params.Outgoing)),
      m_incoming(prepare(params.Incoming)) {}

UncheckedPrepared::Direction UncheckedPrepared::prepare(const TDirectionTariff& t) {
    return {1 - t.Free * kPercent,
            t.Night * (t.NightProc * kPercent) + t.Day * (1 - t.NightProc * kPercent),
            60 / t.Point};
}

Extended UncheckedPrepared::cost(Extended minutes, const Direction& d) {
    return d.price * (minutes * d.billableShare * d.unitsPerMinute);
}

Extended UncheckedPrepared::total(Extended minutes) const {
    const Extended outgoing = cost(minutes * m_outgoingShare, m_outgoing);
    return cost(minutes * m_incomingShare, m_incoming) + (m_fee + outgoing);
}

// The parameter steps redone for every row, as the row-by-row cost does.
Extended uncheckedTotal(Extended minutes, const TTariffParams& params) {
    return UncheckedPrepared(params).total(minutes);
}

int exactDigits(Extended value, char* out, std::size_t size) {
    return std::snprintf(out, size, "%.17Le", value);
}

} // namespace tariff::bench
