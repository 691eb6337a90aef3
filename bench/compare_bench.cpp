#include "bench/sample_tariff.h"
#include "core/compare/tariff_comparison.h"
#include "core/results/result_table.h"

#include <benchmark/benchmark.h>

#include <string>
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

// The whole comparison as the JSON output makes it: 1,000 tariffs' costs
// with their 200 cell texts each, the cheapest per level and the ranges in
// both currencies, and the 499,500 break-even pairs in one.
void BM_Compare1000(benchmark::State& state) {
    const auto tariffs = thousandTariffs();
    for (auto _ : state) {
        const TariffComparison comparison(tariffs);
        for (const ComparedTariff& tariff : comparison.tariffs()) {
            for (std::size_t level = 0; level < comparison.levels().size(); ++level) {
                for (Currency currency : {Currency::usd, Currency::rub}) {
                    std::string text = tariff.cellText(level, currency, kSeparator);
                    benchmark::DoNotOptimize(text);
                }
            }
        }
        comparison.forEachBreakEven(
            Currency::usd, [](const BreakEven& pair) { benchmark::DoNotOptimize(pair.minutes); });
        benchmark::DoNotOptimize(comparison.ranges(Currency::usd).data());
    }
}
BENCHMARK(BM_Compare1000)->Name("Compare1000")->Unit(benchmark::kMillisecond);

} // namespace

} // namespace tariff::bench
