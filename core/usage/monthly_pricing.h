#pragma once

#include "core/plan/billing_months.h"
#include "core/plan/number_classes.h"
#include "core/tariff/named_tariff.h"
#include "core/usage/month_replay.h"
#include "core/usage/priced_tariff.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tariff {

// The error of a plan tariff when the period holds no whole billing month
// (without its full stop, as the calculator's errors).
inline constexpr const char* kNoWholeBillingMonth =
    "в периоде нет ни одного целого расчётного месяца";

// The billing day all tariffs of one comparison share: the one given, else
// the BillingDay of the first tariff that has one, else 1.
unsigned sharedBillingDay(std::optional<unsigned> given, std::span<const NamedTariff> tariffs);

// The tariffs whose own BillingDay differs from the shared one, by name.
std::vector<std::string> otherBillingDays(unsigned billingDay,
                                          std::span<const NamedTariff> tariffs);

// Prices each tariff (already priced on the period, in `priced`, in the same
// order) on every whole billing month of the replay: its months' costs, and
// its replay the mean of them. Without a whole month, a tariff with plan
// terms gets kNoWholeBillingMonth and the others keep their replay of the
// period. A tariff already in error stays so. The megabytes of mobile data
// of each month of the replay, in order.
void priceByBillingMonths(std::vector<PricedTariff>& priced, std::span<const NamedTariff> tariffs,
                          MonthReplay& replay, const NumberClasses& classes,
                          std::span<const std::uint64_t> megabytesByMonth);

} // namespace tariff
