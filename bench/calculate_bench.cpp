#include "bench/floors.h"
#include "bench/sample_tariff.h"
#include "core/results/result_table.h"

#include <benchmark/benchmark.h>

#include <array>

namespace tariff::bench {

namespace {

// One Calculate command: 100 rows of costs and their 200 texts.
void BM_Calculate(benchmark::State& state) {
    const TariffParameters params = sampleTariff();
    ResultTable table;
    table.fillHeadings();
    for (auto _ : state) {
        table.calculate(params, kSeparator);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_Calculate)->Name("Calculate");

// The unchecked rows and the 200 exact conversions alone.
void BM_CalculateFloor(benchmark::State& state) {
    const TariffParameters params = sampleTariff();
    std::array<char, 64> usdDigits{};
    std::array<char, 64> rubDigits{};
    for (auto _ : state) {
        for (int i = 1; i <= ResultTable::kLevels; ++i) {
            const Extended usd = uncheckedTotal(10 * i, params);
            exactDigits(usd, usdDigits.data(), usdDigits.size());
            exactDigits(usd * params.exchangeRate, rubDigits.data(), rubDigits.size());
            benchmark::DoNotOptimize(usdDigits);
            benchmark::DoNotOptimize(rubDigits);
        }
    }
}
BENCHMARK(BM_CalculateFloor)->Name("CalculateFloor");

} // namespace

} // namespace tariff::bench
