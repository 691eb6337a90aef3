#pragma once

#include "core/plan/number_classes.h"
#include "core/plan/plan_tariff.h"
#include "core/tariff/named_tariff.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tariff {

// Whether the tariff sets a term of a plan as operators sell it (a row of
// the term table, TariffTerm::isPlanTerm): such a tariff is priced by whole billing
// months, and so is every tariff compared with it.
bool hasPlanTerms(const NamedTariff& tariff);
bool anyHasPlanTerms(std::span<const NamedTariff> tariffs);

// Whether its prices are in rubles (Currency=RUB).
bool pricedInRubles(const NamedTariff& tariff);

// Its BillingDay when the file sets one.
std::optional<unsigned> ownBillingDay(const NamedTariff& tariff);

// The distinct FreeNumbers lists of the tariffs, for NumberClasses.
std::vector<std::vector<std::string>> freeNumberLists(std::span<const NamedTariff> tariffs);

// The tariff's terms as the replay by billing month reads them; its free
// numbers as the classes made for the run's tariffs.
PlanTariff planTariff(const NamedTariff& tariff, const NumberClasses& classes);

} // namespace tariff
