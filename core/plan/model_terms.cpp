#include "core/plan/model_terms.h"

#include "core/calc/checked_math.h"
#include "core/plan/package_counts.h"

namespace tariff {

namespace {

// 365.2425 / 12 days: a daily fee's month at a level of minutes, which has
// no calendar.
constexpr Extended kMeanMonthDays = 30.436875L;

std::uint64_t wholeTerm(const NamedTariff& tariff, std::string_view name) {
    return static_cast<std::uint64_t>(tariffTerm(name).valueIn(tariff));
}

Extended termValue(const NamedTariff& tariff, std::string_view name) {
    return tariffTerm(name).valueIn(tariff);
}

bool setsAModelTerm(const NamedTariff& tariff) {
    for (const TariffTerm& term : otherTerms())
        if (term.pricedByModel() && !term.isDefaultIn(tariff))
            return true;
    return false;
}

} // namespace

MonthTerms modelMonthTerms(const NamedTariff& tariff, const UsageProfile& profile) {
    const Extended ownFee = tariff.params.monthlyFee;
    if (!setsAModelTerm(tariff))
        return {ownFee, 0};
    // Each price applied once to its count, the counts exact.
    Extended fee = add(ownFee, mul(termValue(tariff, "DailyFee"), kMeanMonthDays));
    const std::uint64_t parts = pastPackage(profile.smsParts, wholeTerm(tariff, "PackageSms"));
    fee = add(fee, mul(static_cast<Extended>(parts), termValue(tariff, "SmsPrice")));
    const std::uint64_t steps =
        startedSteps(pastPackage(profile.megabytes, wholeTerm(tariff, "PackageMegabytes")),
                     wholeTerm(tariff, "DataStepMegabytes"));
    fee = add(fee, mul(static_cast<Extended>(steps), termValue(tariff, "DataStepPrice")));
    return {fee, termValue(tariff, "OutPackageMinutes")};
}

std::vector<const TariffTerm*> termsLeftOutOfModel(const NamedTariff& tariff) {
    std::vector<const TariffTerm*> terms;
    for (const TariffTerm& term : otherTerms())
        if (term.leftOutOfModel() && !term.isDefaultIn(tariff))
            terms.push_back(&term);
    return terms;
}

} // namespace tariff
