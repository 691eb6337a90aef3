#include "compare/compared_tariff.h"

#include "calc/cost_model.h"

namespace tariff {

Real48 ComparedTariff::exactCost(Extended minutes) const {
    return monthlyCost(Real48::store(minutes), params);
}

} // namespace tariff
