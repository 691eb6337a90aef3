#include "bench/sample_tariff.h"
#include "core/plan/billing_months.h"
#include "core/usage/call_zone.h"
#include "core/usage/local_calls.h"
#include "core/usage/month_replay.h"
#include "core/usage/priced_tariff.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace tariff::bench {

namespace {

constexpr std::size_t kCalls = 100'000;
constexpr std::size_t kTariffs = 100;
constexpr std::size_t kSentSms = 20'000;

// A quarter of a year of calls, some short, a few long, at any hour.
const LocalCalls& sampleCalls() {
    static const LocalCalls calls = [] {
        std::mt19937 random(21);
        std::uniform_int_distribution<std::int64_t> start(1788210000, 1788210000 + 91 * 86400);
        std::exponential_distribution<double> talk(1.0 / 150);
        std::vector<Call> log;
        log.reserve(kCalls);
        // Every seventh outgoing call to a number in one of the free lists.
        for (std::size_t i = 0; i < kCalls; ++i)
            log.push_back({start(random), static_cast<std::uint32_t>(talk(random)) + 1,
                           i % 3 == 0 ? CallDirection::Incoming : CallDirection::Outgoing,
                           static_cast<std::uint8_t>(i % 7 == 1 ? 1 + i % 3 : 0)});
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

// The same calls in order of start, as the logs are merged.
const LocalCalls& sampleCallsInOrder() {
    static const LocalCalls calls = [] {
        LocalCalls ordered = sampleCalls();
        std::stable_sort(ordered.calls.begin(), ordered.calls.end(),
                         [](const LocalCall& a, const LocalCall& b) {
                             return a.day != b.day ? a.day < b.day : a.secondOfDay < b.secondOfDay;
                         });
        return ordered;
    }();
    return calls;
}

// The same quarter's sent SMS, of one to three parts, in order of sending.
const std::vector<LocalSms>& sampleSms() {
    static const std::vector<LocalSms> sms = [] {
        std::mt19937 random(22);
        std::uniform_int_distribution<std::int32_t> day(20697, 20697 + 90);
        std::uniform_int_distribution<std::uint32_t> second(0, 86399);
        std::uniform_int_distribution<std::uint32_t> parts(1, 3);
        std::vector<LocalSms> sent;
        for (std::size_t i = 0; i < kSentSms; ++i)
            sent.push_back({day(random), second(random), parts(random)});
        std::stable_sort(sent.begin(), sent.end(), [](const LocalSms& a, const LocalSms& b) {
            return a.day != b.day ? a.day < b.day : a.secondOfDay < b.secondOfDay;
        });
        return sent;
    }();
    return sms;
}

// Plans as operators sell them, in many shapes: per second with a first
// minute or per minute, packages of 0 to 1,000 minutes, SMS and data
// packages, a connection fee, three lists of free numbers, the night
// windows of the tariffs above; or, as the worst case, a grace interval of
// its own for each, so that no two share their sums.
std::vector<PlanTariff> samplePlans(bool keyEach) {
    std::vector<PlanTariff> plans;
    for (std::size_t i = 0; i < kTariffs; ++i) {
        PlanTariff plan;
        const bool perSecond = i % 2 == 0;
        plan.monthlyFee = static_cast<Extended>(300 + i * 7);
        plan.outgoing = {.unitSeconds = perSecond ? 1.0L : 60.0L,
                         .dayPrice = perSecond ? 0.04L : 2.5L,
                         .nightPrice = perSecond ? 0.03L : 1.5L,
                         .graceSeconds = static_cast<std::uint32_t>(keyEach ? i : i % 4),
                         .minimumSeconds = perSecond && i % 4 == 0 ? 60u : 0u};
        plan.incoming = {.unitSeconds = 60, .dayPrice = 0, .nightPrice = 0};
        plan.nightStartMinute = static_cast<int>(20 * 60 + (i % 5) * 30);
        plan.nightEndMinute = static_cast<int>(6 * 60 + (i % 3) * 60);
        plan.packageMinutes = (i % 11) * 100;
        plan.connectionFee = i % 3 == 0 ? 1 : 0;
        plan.freeClasses = i % 4 == 0 ? 0 : std::uint64_t{1} << (i % 4);
        plan.packageSms = (i % 5) * 50;
        plan.smsPrice = 2.5L;
        plan.packageMegabytes = (i % 6) * 5120;
        plan.dataStepMegabytes = 1024;
        plan.dataStepPrice = 150;
        plans.push_back(plan);
    }
    return plans;
}

// 100 plans on whole billing months: the calls and SMS split into months
// and put in order of start, each plan's months counted and priced.
void BM_BillingMonthsReplay(benchmark::State& state) {
    const LocalCalls& calls = sampleCallsInOrder();
    const std::vector<BillingMonth> months =
        wholeBillingMonths(calls.period.first, calls.period.last, 1);
    const std::vector<PlanTariff> plans = samplePlans(state.range(0) != 0);
    for (auto _ : state) {
        MonthReplay replay(calls.calls, sampleSms(), months);
        Extended sum = 0;
        for (const PlanTariff& plan : plans) {
            const std::vector<MonthCounts> counts = replay.counts(plan, 15360);
            for (std::size_t m = 0; m < months.size(); ++m)
                sum += monthCost(plan, counts[m], months[m].days());
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BillingMonthsReplay)->Name("BillingMonthsReplay")->Arg(0)->Arg(1);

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
