#include "calc/prepared_tariff.h"

#include "calc/cost_steps.h"
#include "calc/error.h"

namespace tariff {

using namespace cost_steps;

template <typename Compute> PreparedTariff::Outcome PreparedTariff::Outcome::of(Compute compute) {
    Outcome outcome;
    try {
        outcome.m_value = compute();
    } catch (const MathError& error) {
        outcome.m_fault = error.message();
    }
    return outcome;
}

Extended PreparedTariff::Outcome::get() const {
    if (!m_fault.empty()) {
        throw MathError(m_fault);
    }
    return m_value;
}

PreparedTariff::Direction PreparedTariff::prepare(const DirectionTariff& tariff) {
    Direction direction;
    direction.billableShare = Outcome::of([&] { return billableShare(tariff); });
    direction.price = Outcome::of([&] { return blendedPrice(tariff).value(); });
    direction.unitsPerMinute = Outcome::of([&] { return unitsPerMinute(tariff); });
    return direction;
}

PreparedTariff::PreparedTariff(const TariffParameters& params)
    : m_fee(params.monthlyFee), m_outgoingShare(Outcome::of([&] { return outgoingShare(params); })),
      m_incomingShare(Outcome::of([&] { return incomingShare(params); })),
      m_outgoing(prepare(params.outgoing)), m_incoming(prepare(params.incoming)) {}

inline Real48 PreparedTariff::directionCost(Real48 minutes, const Direction& direction) {
    const Real48 billable = Real48::store(mul(minutes.value(), direction.billableShare.get()));
    const Extended price = direction.price.get();
    const Extended units = mul(billable.value(), direction.unitsPerMinute.get());
    return Real48::store(mul(price, units));
}

// In monthlyCost's order: outgoing first.
Real48 PreparedTariff::total(Real48 minutes) const {
    const Real48 outgoingMinutes = Real48::store(mul(minutes.value(), m_outgoingShare.get()));
    const Real48 outgoingCost = directionCost(outgoingMinutes, m_outgoing);
    const Extended s = add(m_fee, outgoingCost.value());
    const Real48 incomingMinutes = Real48::store(mul(minutes.value(), m_incomingShare.get()));
    const Real48 incomingCost = directionCost(incomingMinutes, m_incoming);
    return Real48::store(add(incomingCost.value(), s));
}

} // namespace tariff
