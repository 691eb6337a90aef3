#include "core/usage/monthly_pricing.h"

#include "core/calc/checked_math.h"
#include "core/calc/error.h"
#include "core/usage/tariff_plan_terms.h"

namespace tariff {

unsigned sharedBillingDay(std::optional<unsigned> given, std::span<const NamedTariff> tariffs) {
    if (given)
        return *given;
    for (const NamedTariff& tariff : tariffs)
        if (const std::optional<unsigned> own = ownBillingDay(tariff))
            return *own;
    return 1;
}

std::vector<std::string> otherBillingDays(unsigned billingDay,
                                          std::span<const NamedTariff> tariffs) {
    std::vector<std::string> names;
    for (const NamedTariff& tariff : tariffs)
        if (const std::optional<unsigned> own = ownBillingDay(tariff); own && *own != billingDay)
            names.push_back(tariff.name);
    return names;
}

void priceByBillingMonths(std::vector<PricedTariff>& priced, std::span<const NamedTariff> tariffs,
                          MonthReplay& replay, const NumberClasses& classes,
                          std::span<const std::uint64_t> megabytesByMonth) {
    const std::span<const BillingMonth> months = replay.months();
    for (std::size_t t = 0; t < tariffs.size(); ++t) {
        PricedTariff& p = priced[t];
        const NamedTariff& tariff = tariffs[t];
        if (p.error)
            continue;
        if (months.empty()) {
            if (hasPlanTerms(tariff))
                p.error = kNoWholeBillingMonth;
            continue;
        }
        try {
            const PlanTariff plan = planTariff(tariff, classes);
            const std::vector<MonthCounts> counts = replay.counts(plan, megabytesByMonth);
            const bool inRubles = pricedInRubles(tariff);
            const Extended rate = tariff.params.exchangeRate;
            std::vector<BothCurrencies> costs;
            Extended sum = 0;
            for (std::size_t m = 0; m < months.size(); ++m) {
                const Real48 cost = Real48::store(monthCost(plan, counts[m], months[m].days()));
                costs.push_back(bothCurrencies(cost, inRubles, rate));
                sum = add(sum, cost.value());
            }
            const BothCurrencies mean = bothCurrencies(
                Real48::store(div(sum, static_cast<Extended>(months.size()))), inRubles, rate);
            p.months = std::move(costs);
            p.replayDollars = mean.dollars;
            p.replayRubles = mean.rubles;
        } catch (const MathError& error) {
            p.error = error.message();
            p.months.clear();
        }
    }
}

} // namespace tariff
