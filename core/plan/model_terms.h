#pragma once

#include "core/calc/cost_model.h"
#include "core/tariff/named_tariff.h"
#include "core/tariff/tariff_terms.h"

#include <cstdint>
#include <vector>

namespace tariff {

// The usage beyond calls that the model at a level of minutes prices, per
// month: none unless given.
struct UsageProfile {
    std::uint64_t smsParts = 0;  // outgoing SMS parts
    std::uint64_t megabytes = 0; // mobile data, 1 MB = 1024 KB
};

// What the tariff's plan terms make of the calculator's steps at a level of
// minutes, in its own currency: the fee Ab_Value + DailyFee × 30.436875 (the
// mean Gregorian month) + the profile's SMS parts past PackageSms × SmsPrice
// + its started data steps past PackageMegabytes × DataStepPrice, and the
// package of outgoing minutes. A tariff without those terms has its fee
// Ab_Value exactly and no package. Throws MathError when a cost overflows.
MonthTerms modelMonthTerms(const NamedTariff& tariff, const UsageProfile& profile);

// The terms the tariff sets that need single calls (minimum talk, connection
// fees, free numbers), in the table's order: the model leaves them out.
std::vector<const TariffTerm*> termsLeftOutOfModel(const NamedTariff& tariff);

} // namespace tariff
