#include "bench/sample_tariff.h"

#include "calc/checked_math.h"
#include "results/result_table.h"

namespace tariff::bench {

TTariffParams sampleTariff() {
    TTariffParams p;
    p.Rate = 28.5L;
    p.Fee = 10;
    p.Total = 50;
    p.Outgoing = {60, 0.1L, 0.05L, 20, 0};
    p.Incoming = {30, 0.05L, 0.05L, 0, 10};
    return p;
}

std::vector<Extended> sampleCosts() {
    const TTariffParams params = sampleTariff();
    ResultTable table;
    table.fillHeadings();
    table.calculate(params, kSeparator);
    std::vector<Extended> costs;
    for (const Real48& usd : table.costUsd()) {
        costs.push_back(usd.value());
        costs.push_back(mul(usd.value(), params.Rate));
    }
    return costs;
}

} // namespace tariff::bench
