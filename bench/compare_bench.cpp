#include "bench/sample_tariff.h"
#include "core/compare/tariff_comparison.h"
#include "core/results/result_table.h"
#include "core/tariff/tariff_terms.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>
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

// The same thousand as tariffs sold with packages: in rubles, a daily fee,
// 100 to 1,000 outgoing minutes, SMS and data packages with prices past
// them, so every cost has its corner and many pairs cross twice.
std::vector<NamedTariff> thousandPlanTariffs() {
    std::vector<NamedTariff> tariffs = thousandTariffs();
    for (std::size_t i = 0; i < tariffs.size(); ++i) {
        NamedTariff& tariff = tariffs[i];
        const auto set = [&tariff](std::string_view term, Extended value) {
            tariffTerm(term).setIn(tariff, value);
        };
        set("Currency", kRub);
        set("DailyFee", static_cast<Extended>(i % 20));
        set("OutPackageMinutes", static_cast<Extended>(100 + (i * 53) % 900));
        set("PackageSms", static_cast<Extended>((i * 7) % 100));
        set("SmsPrice", 2);
        set("PackageMegabytes", static_cast<Extended>(1024 * (i % 30)));
        set("DataStepMegabytes", 1024);
        set("DataStepPrice", 150);
    }
    return tariffs;
}

// The profile the plan tariffs are compared with: 60 SMS parts and 15 GB a
// month.
constexpr UsageProfile kProfile{60, 15360};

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
void compareThousand(benchmark::State& state, const std::vector<NamedTariff>& tariffs,
                     const UsageProfile& profile) {
    for (auto _ : state) {
        const TariffComparison comparison(tariffs, profile);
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

void BM_Compare1000(benchmark::State& state) {
    compareThousand(state, thousandTariffs(), {});
}
BENCHMARK(BM_Compare1000)->Name("Compare1000")->Unit(benchmark::kMillisecond);

// The same with every tariff priced by the model with its package: the
// pieces, the envelope through the corners, the pairs that cross twice.
void BM_ComparePlans1000(benchmark::State& state) {
    compareThousand(state, thousandPlanTariffs(), kProfile);
}
BENCHMARK(BM_ComparePlans1000)->Name("ComparePlans1000")->Unit(benchmark::kMillisecond);

} // namespace

} // namespace tariff::bench
