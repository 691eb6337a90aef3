#include "bench/sample_tariff.h"
#include "core/usage/call_zone.h"
#include "core/usage/local_calls.h"
#include "core/usage/priced_tariff.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace tariff::bench {

namespace {

constexpr std::size_t kCalls = 100'000;
constexpr std::size_t kTariffs = 100;

// A quarter of a year of calls, some short, a few long, at any hour.
const LocalCalls& sampleCalls() {
    static const LocalCalls calls = [] {
        std::mt19937 random(21);
        std::uniform_int_distribution<std::int64_t> start(1788210000, 1788210000 + 91 * 86400);
        std::exponential_distribution<double> talk(1.0 / 150);
        std::vector<Call> log;
        log.reserve(kCalls);
        for (std::size_t i = 0; i < kCalls; ++i)
            log.push_back({start(random), static_cast<std::uint32_t>(talk(random)) + 1,
                           i % 3 == 0 ? CallDirection::Incoming : CallDirection::Outgoing});
        return localCalls(log, callZone(std::string("Europe/Moscow"), nullptr), std::nullopt,
                          std::nullopt);
    }();
    return calls;
}

// Tariffs that differ in unit, night window and grace interval: the
// units of real tariffs (1, 10, 30, 60 s), or, as the worst case, a unit of
// its own for each.
std::vector<NamedTariff> sampleTariffs(bool unitEach) {
    std::vector<NamedTariff> tariffs;
    const Extended units[] = {1, 30, 60, 10};
    for (std::size_t i = 0; i < kTariffs; ++i) {
        NamedTariff t("T" + std::to_string(i), sampleTariff());
        t.params.incoming.billingUnitSeconds =
            unitEach ? static_cast<Extended>(i + 1) : units[i % 4];
        t.params.outgoing.billingUnitSeconds =
            unitEach ? static_cast<Extended>(i + 2) : units[(i / 4) % 4];
        t.terms.nightStartMinute = static_cast<int>(20 * 60 + (i % 5) * 30);
        t.terms.nightEndMinute = static_cast<int>(6 * 60 + (i % 3) * 60);
        t.terms.outgoingGraceSeconds = static_cast<std::uint32_t>(i % 4);
        tariffs.push_back(std::move(t));
    }
    return tariffs;
}

// Every tariff priced on the calls: the sort by length, the shares, the
// model and the replay.
void BM_UsageReplay(benchmark::State& state) {
    const LocalCalls& calls = sampleCalls();
    const std::vector<NamedTariff> tariffs = sampleTariffs(state.range(0) != 0);
    for (auto _ : state) {
        std::vector<PricedTariff> priced = priceTariffs(tariffs, calls);
        benchmark::DoNotOptimize(priced.data());
    }
}
BENCHMARK(BM_UsageReplay)->Name("UsageReplay")->Arg(0)->Arg(1);

// The least a replay could do: read every call's talk once per tariff.
void BM_UsageReplayFloor(benchmark::State& state) {
    const LocalCalls& calls = sampleCalls();
    for (auto _ : state) {
        for (std::size_t t = 0; t < kTariffs; ++t) {
            std::uint64_t sum = 0;
            for (const LocalCall& call : calls.calls)
                sum += call.talkSeconds;
            benchmark::DoNotOptimize(sum);
        }
    }
}
BENCHMARK(BM_UsageReplayFloor)->Name("UsageReplayFloor");

} // namespace

} // namespace tariff::bench
