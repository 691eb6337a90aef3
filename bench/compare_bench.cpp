#include "bench/sample_tariff.h"
#include "compare/tariff_comparison.h"
#include "results/result_table.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace tariff::bench {

namespace {

constexpr int kTariffs = 1000;

// The sample tariff with its fee and outgoing price varied, so the cost
// lines cross and the cheapest ranges have work to do.
std::vector<NamedTariff> thousandTariffs() {
    std::vector<NamedTariff> tariffs;
    for (int i = 0; i < kTariffs; ++i) {
        NamedTariff tariff{"T" + std::to_string(i), sampleTariff()};
        tariff.params.monthlyFee = i % 97;
        tariff.params.outgoing.dayPrice = static_cast<Extended>((i * 37) % 1000) / 1000;
        tariffs.push_back(tariff);
    }
    return tariffs;
}

// What the comparison must stay near: one Calculate command per tariff.
void BM_Calculate1000(benchmark::State& state) {
    const auto tariffs = thousandTariffs();
    ResultTable table;
    table.fillHeadings();
    for (auto _ : state) {
        for (const NamedTariff& tariff : tariffs) {
            table.calculate(tariff.params, kSeparator);
            benchmark::DoNotOptimize(table);
        }
    }
}
BENCHMARK(BM_Calculate1000)->Name("Calculate1000")->Unit(benchmark::kMillisecond);

// The whole comparison: 1,000 tables, the cheapest per level, the ranges and
// the 499,500 break-even pairs.
void BM_Compare1000(benchmark::State& state) {
    const auto tariffs = thousandTariffs();
    for (auto _ : state) {
        const TariffComparison comparison(tariffs, kSeparator);
        benchmark::DoNotOptimize(comparison.ranges().data());
    }
}
BENCHMARK(BM_Compare1000)->Name("Compare1000")->Unit(benchmark::kMillisecond);

} // namespace

} // namespace tariff::bench
