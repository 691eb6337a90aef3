#include "core/usage/priced_tariff.h"

#include "core/calc/checked_math.h"
#include "core/calc/cost_model.h"
#include "core/calc/error.h"
#include "core/calc/field_value.h"
#include "core/tariff/tariff_terms.h"
#include "core/usage/call_replay.h"
#include "core/usage/usage_summary.h"

namespace tariff {

namespace {

Extended directionReplay(const DirectionTariff& tariff, const DirectionTally& tally) {
    return add(mul(tally.dayUnits, tariff.dayPrice), mul(tally.nightUnits, tariff.nightPrice));
}

// The shares do not depend on the billing units: a tariff that fails on its
// units still shows the shares of its calls, tallied with units of a second.
LogShares sharesWhateverTheUnits(CallReplay& replay, const NamedTariff& tariff) {
    TariffParameters params = tariff.params;
    params.incoming.billingUnitSeconds = 1;
    params.outgoing.billingUnitSeconds = 1;
    return logShares(replay.tally(params, tariff.terms));
}

} // namespace

BothCurrencies bothCurrencies(Real48 cost, bool inRubles, Extended exchangeRate) {
    // Prices in rubles: the rubles are exact, the dollars their quotient by
    // the rate, kept as the dollars are.
    if (inRubles)
        return {Real48::store(dollarCost(cost, exchangeRate)), cost.value()};
    return {cost, rubleCost(cost, exchangeRate)};
}

Extended modelMinutes(std::uint64_t talkSeconds, Extended months) {
    return fieldValue(minutesPerMonth(talkSeconds, months), 0, '.');
}

Real48 replayCost(const TariffParameters& params, const TariffTally& tally, Extended months) {
    const Extended outgoing = directionReplay(params.outgoing, tally.outgoing);
    const Extended sum = add(outgoing, directionReplay(params.incoming, tally.incoming));
    return Real48::store(add(params.monthlyFee, div(sum, months)));
}

namespace {

Real48 pricedMinutes(const LocalCalls& calls) {
    std::uint64_t talk = 0;
    for (const LocalCall& call : calls.calls)
        talk += call.talkSeconds;
    return Real48::store(modelMinutes(talk, calls.period.months()));
}

} // namespace

TariffPricer::TariffPricer(const LocalCalls& calls, UsageProfile profile)
    : m_replay(calls.calls), m_months(calls.period.months()), m_minutes(pricedMinutes(calls)),
      m_profile(profile) {}

PricedTariff TariffPricer::price(const NamedTariff& tariff) {
    PricedTariff p;
    p.name = tariff.name;
    try {
        const TariffTally tally = m_replay.tally(tariff.params, tariff.terms);
        p.shares = logShares(tally);
        const Real48 model = monthlyCost(m_minutes, withLogShares(tariff.params, p.shares),
                                         modelMonthTerms(tariff, m_profile));
        const Real48 replay = replayCost(tariff.params, tally, m_months);
        const Extended rate = tariff.params.exchangeRate;
        const bool inRubles = tariffTerm("Currency").valueIn(tariff) == kRub;
        const BothCurrencies modelCost = bothCurrencies(model, inRubles, rate);
        const BothCurrencies replayCost = bothCurrencies(replay, inRubles, rate);
        p.modelDollars = modelCost.dollars;
        p.modelRubles = modelCost.rubles;
        p.replayDollars = replayCost.dollars;
        p.replayRubles = replayCost.rubles;
    } catch (const MathError& error) {
        p.error = error.message();
        p.shares = sharesWhateverTheUnits(m_replay, tariff);
    }
    return p;
}

std::vector<PricedTariff> priceTariffs(std::span<const NamedTariff> tariffs,
                                       const LocalCalls& calls, const UsageProfile& profile) {
    TariffPricer pricer(calls, profile);
    std::vector<PricedTariff> priced;
    priced.reserve(tariffs.size());
    for (const NamedTariff& tariff : tariffs)
        priced.push_back(pricer.price(tariff));
    return priced;
}

namespace {

// By cost(tariff), the first on a tie, failures left out.
template <typename Cost>
std::optional<std::size_t> cheapestBy(std::span<const PricedTariff> tariffs, Cost cost) {
    std::optional<std::size_t> cheapest;
    for (std::size_t i = 0; i < tariffs.size(); ++i) {
        if (tariffs[i].error)
            continue;
        if (!cheapest || cost(tariffs[i]) < cost(tariffs[*cheapest]))
            cheapest = i;
    }
    return cheapest;
}

} // namespace

std::optional<std::size_t> cheapestTariff(std::span<const PricedTariff> tariffs,
                                          Currency currency) {
    return cheapestBy(tariffs, [&](const PricedTariff& t) { return t.replay(currency); });
}

std::optional<std::size_t> cheapestByModel(std::span<const PricedTariff> tariffs,
                                           Currency currency) {
    return cheapestBy(tariffs, [&](const PricedTariff& t) { return t.model(currency); });
}

std::optional<std::size_t> nextCheapestTariff(std::span<const PricedTariff> tariffs,
                                              Currency currency, std::size_t cheapest) {
    std::optional<std::size_t> next;
    for (std::size_t i = 0; i < tariffs.size(); ++i) {
        if (i == cheapest || tariffs[i].error)
            continue;
        if (!next || tariffs[i].replay(currency) < tariffs[*next].replay(currency))
            next = i;
    }
    return next;
}

} // namespace tariff
