#include "bench/floors.h"
#include "bench/sample_tariff.h"
#include "calc/cost_model.h"
#include "calc/prepared_tariff.h"
#include "results/result_table.h"

#include <benchmark/benchmark.h>

namespace tariff::bench {

namespace {

// The 100 rows of one Calculate, costs only, as the table computes them.
void BM_CostModel(benchmark::State& state) {
    const TariffParameters params = sampleTariff();
    for (auto _ : state) {
        const PreparedTariff tariff(params);
        for (int i = 1; i <= ResultTable::kLevels; ++i) {
            Real48 cost = tariff.total(Real48::store(10 * i));
            benchmark::DoNotOptimize(cost);
        }
    }
}
BENCHMARK(BM_CostModel)->Name("CostModel");

// The same rows each computed from all the parameters.
void BM_CostModelRowByRow(benchmark::State& state) {
    const TariffParameters params = sampleTariff();
    for (auto _ : state) {
        for (int i = 1; i <= ResultTable::kLevels; ++i) {
            Real48 cost = monthlyCost(Real48::store(10 * i), params);
            benchmark::DoNotOptimize(cost);
        }
    }
}
BENCHMARK(BM_CostModelRowByRow)->Name("CostModelRowByRow");

void BM_CostModelFloor(benchmark::State& state) {
    const TariffParameters params = sampleTariff();
    for (auto _ : state) {
        for (int i = 1; i <= ResultTable::kLevels; ++i) {
            Extended cost = uncheckedTotal(10 * i, params);
            benchmark::DoNotOptimize(cost);
        }
    }
}
BENCHMARK(BM_CostModelFloor)->Name("CostModelFloor");

void BM_CostModelPreparedFloor(benchmark::State& state) {
    const TariffParameters params = sampleTariff();
    for (auto _ : state) {
        const UncheckedPrepared tariff(params);
        for (int i = 1; i <= ResultTable::kLevels; ++i) {
            Extended cost = tariff.total(10 * i);
            benchmark::DoNotOptimize(cost);
        }
    }
}
BENCHMARK(BM_CostModelPreparedFloor)->Name("CostModelPreparedFloor");

} // namespace

} // namespace tariff::bench
