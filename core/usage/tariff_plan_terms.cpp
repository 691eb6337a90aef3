#include "core/usage/tariff_plan_terms.h"

#include "core/tariff/tariff_terms.h"

#include <algorithm>

namespace tariff {

namespace {

Extended valueOf(const NamedTariff& tariff, std::string_view name) {
    return tariffTerm(name).valueIn(tariff);
}

std::uint32_t secondsOf(const NamedTariff& tariff, std::string_view name) {
    return static_cast<std::uint32_t>(valueOf(tariff, name));
}

std::uint64_t countOf(const NamedTariff& tariff, std::string_view name) {
    return static_cast<std::uint64_t>(valueOf(tariff, name));
}

const NumberPrefixes& freeNumbersOf(const NamedTariff& tariff) {
    return tariffTerm("FreeNumbers").prefixesIn(tariff.terms);
}

PlanDirection direction(const DirectionTariff& params, std::uint32_t grace, std::uint32_t minimum) {
    return {.unitSeconds = params.billingUnitSeconds,
            .dayPrice = params.dayPrice,
            .nightPrice = params.nightPrice,
            .graceSeconds = grace,
            .minimumSeconds = minimum};
}

} // namespace

bool hasPlanTerms(const NamedTariff& tariff) {
    return std::any_of(otherTerms().begin(), otherTerms().end(), [&](const TariffTerm& term) {
        return term.isPlanTerm() && !term.isDefaultIn(tariff);
    });
}

bool anyHasPlanTerms(std::span<const NamedTariff> tariffs) {
    return std::any_of(tariffs.begin(), tariffs.end(), hasPlanTerms);
}

bool pricedInRubles(const NamedTariff& tariff) {
    return valueOf(tariff, "Currency") == kRub;
}

std::optional<unsigned> ownBillingDay(const NamedTariff& tariff) {
    const TariffTerm& term = tariffTerm("BillingDay");
    if (term.isDefaultIn(tariff))
        return std::nullopt;
    return static_cast<unsigned>(term.valueIn(tariff));
}

std::vector<std::vector<std::string>> freeNumberLists(std::span<const NamedTariff> tariffs) {
    std::vector<std::vector<std::string>> lists;
    for (const NamedTariff& tariff : tariffs) {
        const NumberPrefixes& list = freeNumbersOf(tariff);
        if (!list.empty() && std::find(lists.begin(), lists.end(), list) == lists.end())
            lists.push_back(list);
    }
    return lists;
}

PlanTariff planTariff(const NamedTariff& tariff, const NumberClasses& classes) {
    const TariffParameters& params = tariff.params;
    const CallTerms& terms = tariff.terms;
    PlanTariff plan;
    plan.monthlyFee = params.monthlyFee;
    plan.dailyFee = valueOf(tariff, "DailyFee");
    plan.incoming = direction(params.incoming, terms.incomingGraceSeconds,
                              secondsOf(tariff, "InMinimumSeconds"));
    plan.outgoing = direction(params.outgoing, terms.outgoingGraceSeconds,
                              secondsOf(tariff, "OutMinimumSeconds"));
    plan.nightStartMinute = terms.nightStartMinute;
    plan.nightEndMinute = terms.nightEndMinute;
    plan.packageMinutes = countOf(tariff, "OutPackageMinutes");
    plan.connectionFee = valueOf(tariff, "OutConnectionFee");
    plan.freeClasses = classes.freeClasses(freeNumbersOf(tariff));
    plan.packageSms = countOf(tariff, "PackageSms");
    plan.smsPrice = valueOf(tariff, "SmsPrice");
    plan.packageMegabytes = countOf(tariff, "PackageMegabytes");
    plan.dataStepMegabytes = std::max<std::uint64_t>(1, countOf(tariff, "DataStepMegabytes"));
    plan.dataStepPrice = valueOf(tariff, "DataStepPrice");
    return plan;
}

} // namespace tariff
