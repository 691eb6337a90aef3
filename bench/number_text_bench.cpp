#include "bench/floors.h"
#include "bench/sample_tariff.h"
#include "core/calc/decimal_form.h"
#include "core/calc/number_text.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace tariff::bench {

namespace {

// One item per iteration, cycling through the items so that the digits vary
// as they do in the grid.
template <typename Item, typename Work>
void eachInTurn(benchmark::State& state, const std::vector<Item>& items, Work work) {
    std::size_t next = 0;
    for (auto _ : state) {
        work(items[next]);
        next = next + 1 == items.size() ? 0 : next + 1;
    }
}

void BM_PatternText(benchmark::State& state) {
    eachInTurn(state, sampleCosts(), [](Extended value) {
        std::string text = patternText(value, NumberPattern::required(1), kSeparator);
        benchmark::DoNotOptimize(text);
    });
}
BENCHMARK(BM_PatternText)->Name("PatternText");

void BM_ExactConversion(benchmark::State& state) {
    std::array<char, 64> digits{};
    eachInTurn(state, sampleCosts(), [&digits](Extended value) {
        benchmark::DoNotOptimize(exactDigits(value, digits.data(), digits.size()));
        benchmark::DoNotOptimize(digits);
    });
}
BENCHMARK(BM_ExactConversion)->Name("ExactConversion");

// The 18-digit form that every number text starts from.
void BM_DecimalForm(benchmark::State& state) {
    eachInTurn(state, sampleCosts(), [](Extended value) {
        DecimalForm form(value);
        benchmark::DoNotOptimize(form);
    });
}
BENCHMARK(BM_DecimalForm)->Name("DecimalForm");

void BM_GeneralText(benchmark::State& state) {
    eachInTurn(state, sampleCosts(), [](Extended value) {
        std::string text = generalText(value, 18, kSeparator);
        benchmark::DoNotOptimize(text);
    });
}
BENCHMARK(BM_GeneralText)->Name("GeneralText");

// Texts as the numeric fields hold them.
const std::vector<std::string> kFieldTexts = {"28.5", "10.0", "0.0500", "60", "20", "1234.5678"};

void BM_TextToNumber(benchmark::State& state) {
    eachInTurn(state, kFieldTexts, [](const std::string& text) {
        Extended value = textToNumber(text, kSeparator);
        benchmark::DoNotOptimize(value);
    });
}
BENCHMARK(BM_TextToNumber)->Name("TextToNumber");

// For comparison, not a floor: the C library's exactly rounded conversion.
void BM_CLibraryConversion(benchmark::State& state) {
    eachInTurn(state, kFieldTexts, [](const std::string& text) {
        Extended value = std::strtold(text.c_str(), nullptr);
        benchmark::DoNotOptimize(value);
    });
}
BENCHMARK(BM_CLibraryConversion)->Name("CLibraryConversion");

} // namespace

} // namespace tariff::bench
