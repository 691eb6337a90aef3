#pragma once

#include "core/calc/extended.h"
#include "core/calc/real48.h"
#include "core/compare/currency.h"
#include "core/plan/model_terms.h"
#include "core/tariff/named_tariff.h"
#include "core/usage/call_replay.h"
#include "core/usage/local_calls.h"
#include "core/usage/log_shares.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tariff {

// A cost in both currencies: the one of the tariff's prices exact, the
// other derived from it by the tariff's exchange rate.
struct BothCurrencies {
    Real48 dollars;
    Extended rubles = 0;

    Extended in(Currency c) const { return c == Currency::usd ? dollars.value() : rubles; }
};

// A cost in the tariff's currency (kept as the calculator keeps a cost) in
// both: rubles as the exact ones and dollars = rubles / rate for a tariff
// priced in rubles, else dollars as the exact ones and rubles = dollars ×
// rate.
BothCurrencies bothCurrencies(Real48 cost, bool inRubles, Extended exchangeRate);

// One tariff priced on a period's calls: the cost model's estimate at the
// log's minutes and shares, and the replay of every call.
struct PricedTariff {
    std::string name;
    LogShares shares;
    Real48 modelDollars;
    Real48 replayDollars;
    Extended modelRubles = 0;
    Extended replayRubles = 0;
    // The calculator's error text (without its full stop): the costs are
    // then not shown and the tariff takes no part in the cheapest.
    std::optional<std::string> error;
    // Its cost in each whole billing month of the period, when the tariffs
    // are compared on billing months (the replay is then their mean).
    std::vector<BothCurrencies> months;

    Extended model(Currency c) const {
        return c == Currency::usd ? modelDollars.value() : modelRubles;
    }
    Extended replay(Currency c) const {
        return c == Currency::usd ? replayDollars.value() : replayRubles;
    }
};

// The whole minutes per month the model estimate is priced at: the period's
// talk of both directions per month, rounded as a whole-minute field rounds.
Extended modelMinutes(std::uint64_t talkSeconds, Extended months);

// The replay's monthly cost: fee + (each direction's day units × day price
// + night units × night price, outgoing first) / months, each step the
// calculator's checked extended operation, kept as Real48. Units are counted
// exactly, so the sum is priced once per direction and price, as a bill
// totals the units it charges.
Real48 replayCost(const TariffParameters& params, const TariffTally& tally, Extended months);

// Prices tariffs one at a time on a period's calls (the period must have
// days), each as priceTariffs would: for a list of tariffs that changes one
// tariff at a time, the calls are made ready once. The model estimate of a
// tariff with plan terms takes in its package and fees, and the SMS and data
// of the profile (per month).
class TariffPricer {
public:
    explicit TariffPricer(const LocalCalls& calls, UsageProfile profile = {});

    PricedTariff price(const NamedTariff& tariff);

private:
    CallReplay m_replay;
    Extended m_months;
    Real48 m_minutes; // the model's whole minutes per month
    UsageProfile m_profile;
};

// Every tariff priced on the calls (the period must have days).
std::vector<PricedTariff> priceTariffs(std::span<const NamedTariff> tariffs,
                                       const LocalCalls& calls, const UsageProfile& profile = {});

// The tariff with the lowest exact replay cost in the currency, the first
// on a tie; nothing when every tariff failed.
std::optional<std::size_t> cheapestTariff(std::span<const PricedTariff> tariffs, Currency currency);

// The same by the model estimates, which may rank the tariffs otherwise.
std::optional<std::size_t> cheapestByModel(std::span<const PricedTariff> tariffs,
                                           Currency currency);

// The cheapest of the others (the one the cheapest beats by the least), the
// first on a tie; nothing when no other tariff has a cost.
std::optional<std::size_t> nextCheapestTariff(std::span<const PricedTariff> tariffs,
                                              Currency currency, std::size_t cheapest);

} // namespace tariff
