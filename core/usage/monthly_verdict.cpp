#include "core/usage/monthly_verdict.h"

#include "core/calc/checked_math.h"

#include <algorithm>

namespace tariff {

namespace {

bool takesPart(const PricedTariff& tariff) {
    return !tariff.error && !tariff.months.empty();
}

} // namespace

std::optional<std::size_t> cheapestInMonth(std::span<const PricedTariff> tariffs, std::size_t month,
                                           Currency currency) {
    std::optional<std::size_t> cheapest;
    for (std::size_t i = 0; i < tariffs.size(); ++i) {
        if (!takesPart(tariffs[i]) || month >= tariffs[i].months.size())
            continue;
        if (!cheapest ||
            tariffs[i].months[month].in(currency) < tariffs[*cheapest].months[month].in(currency))
            cheapest = i;
    }
    return cheapest;
}

std::optional<MonthsWon> cheapestInMonths(std::span<const PricedTariff> tariffs,
                                          Currency currency) {
    const std::optional<std::size_t> best = cheapestTariff(tariffs, currency);
    if (!best || !takesPart(tariffs[*best]))
        return std::nullopt;
    MonthsWon won{*best, 0, tariffs[*best].months.size()};
    for (std::size_t m = 0; m < won.of; ++m)
        if (cheapestInMonth(tariffs, m, currency) == best)
            ++won.months;
    return won;
}

std::optional<SavingRange> yearlySaving(std::span<const PricedTariff> tariffs, Currency currency) {
    const std::optional<std::size_t> best = cheapestTariff(tariffs, currency);
    if (!best || !takesPart(tariffs[*best]))
        return std::nullopt;
    const std::optional<std::size_t> next = nextCheapestTariff(tariffs, currency, *best);
    if (!next || !takesPart(tariffs[*next]))
        return std::nullopt;
    const std::vector<BothCurrencies>& ours = tariffs[*best].months;
    const std::vector<BothCurrencies>& theirs = tariffs[*next].months;
    std::optional<SavingRange> range;
    for (std::size_t m = 0; m < ours.size() && m < theirs.size(); ++m) {
        const Extended difference = sub(theirs[m].in(currency), ours[m].in(currency));
        if (!range)
            range = SavingRange{difference, difference};
        range->least = std::min(range->least, difference);
        range->most = std::max(range->most, difference);
    }
    if (range) {
        range->least = mul(12, range->least);
        range->most = mul(12, range->most);
    }
    return range;
}

} // namespace tariff
