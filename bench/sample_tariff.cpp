#include "bench/sample_tariff.h"

#include "core/calc/checked_math.h"
#include "core/results/result_table.h"
#include "tests/support/examples.h"

namespace tariff::bench {

TariffParameters sampleTariff() {
    return test::workedExample(28.5L);
}

std::vector<Extended> sampleCosts() {
    const TariffParameters params = sampleTariff();
    ResultTable table = test::headedTable();
    table.calculate(params, kSeparator);
    std::vector<Extended> costs;
    for (const Real48& usd : table.costUsd()) {
        costs.push_back(usd.value());
        costs.push_back(mul(usd.value(), params.exchangeRate));
    }
    return costs;
}

} // namespace tariff::bench
