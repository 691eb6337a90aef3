#include "bench/floors.h"
#include "bench/sample_tariff.h"
#include "core/calc/cost_model.h"
#include "core/results/result_table.h"

#include <benchmark/benchmark.h>

namespace tariff::bench {

namespace {

// The 100 rows of one Calculate, costs only, as the table computes them.
void BM_CostModel(benchmark::State& state) {
    const TariffParameters params = sampleTariff();
    for (auto _ : state) {
        for (int i = 1; i <= ResultTable::kLevels; ++i) {
            Real48 cost = monthlyCost(Real48::store(10 * i), params);
            benchmark::DoNotOptimize(cost);
        }
    }
}
BENCHMARK(BM_CostModel)->Name("CostModel");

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

// What preparing the parameter steps once could at best save.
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
