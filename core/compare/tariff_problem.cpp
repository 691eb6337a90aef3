#include "core/compare/tariff_problem.h"

#include "core/calc/error.h"

namespace tariff {

std::optional<TariffProblem> knownProblem(const TariffParameters& params, std::string_view error) {
    if (error != messages::kZeroDivide)
        return std::nullopt;
    // Both directions divide by their unit whether or not they have talk.
    TariffProblem problem{"Единица тарификации не может быть 0 с", {}};
    for (const ParamField& field : paramFields())
        if (field.direction != nullptr &&
            field.directionMember == &DirectionTariff::billingUnitSeconds &&
            field.valueIn(params) == 0)
            problem.fields.push_back(field.name);
    if (problem.fields.empty())
        return std::nullopt;
    return problem;
}

} // namespace tariff
