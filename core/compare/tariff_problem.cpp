#include "core/compare/tariff_problem.h"

#include "core/calc/error.h"
#include "core/tariff/tariff_terms.h"

namespace tariff {

std::optional<TariffProblem> knownProblem(const TariffParameters& params, std::string_view error) {
    if (error != messages::kZeroDivide)
        return std::nullopt;
    // Both directions divide by their unit whether or not they have talk.
    TariffProblem problem{"Единица тарификации не может быть 0 с", {}};
    for (const TariffTerm& term : inputTerms())
        if (term.input.direction != nullptr &&
            term.input.member == &DirectionTariff::billingUnitSeconds && term.valueIn(params) == 0)
            problem.fields.push_back(term.name);
    if (problem.fields.empty())
        return std::nullopt;
    return problem;
}

} // namespace tariff
