#include "core/tariff_file/tariff_file.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tariff::bench {

namespace {

// Sections of one tariff value each, every tenth with an earlier one's name
// (renamed on reading), in the calculator's line ends: the reading's work
// per section without the cost of every input's conversion hiding it.
std::string manySections(long long count) {
    std::string text;
    for (long long i = 0; i < count; ++i) {
        const long long name = i % 10 == 9 ? i - 9 : i;
        text +=
            "[Тариф " + std::to_string(name) + "]\r\nAb_Value=" + std::to_string(i % 1000) + "\r\n";
    }
    return text;
}

// Reading is linear when ten times the sections take about ten times as long.
void BM_ReadTariffFile(benchmark::State& state) {
    const std::string text = manySections(state.range(0));
    for (auto _ : state) {
        const TariffFileContents contents = tariffFileContents(text, "tariffs", '.');
        benchmark::DoNotOptimize(contents.tariffs.data());
    }
}
BENCHMARK(BM_ReadTariffFile)
    ->Name("ReadTariffFile")
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace tariff::bench
