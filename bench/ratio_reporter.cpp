#include "bench/ratio_reporter.h"

#include <cstdio>
#include <ostream>
#include <utility>

namespace tariff::bench {

namespace {

double nanosecondsPer(benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kNanosecond:
        return 1;
    case benchmark::kMicrosecond:
        return 1e3;
    case benchmark::kMillisecond:
        return 1e6;
    case benchmark::kSecond:
        return 1e9;
    }
    return 1;
}

std::string formatTime(double nanoseconds) {
    char text[32];
    if (nanoseconds < 1e4)
        std::snprintf(text, sizeof text, "%.0f ns", nanoseconds);
    else if (nanoseconds < 1e7)
        std::snprintf(text, sizeof text, "%.1f us", nanoseconds / 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f ms", nanoseconds / 1e6);
    return text;
}

} // namespace

RatioReporter::RatioReporter(std::vector<Comparison> comparisons)
    : benchmark::ConsoleReporter(OO_Tabular), m_comparisons(std::move(comparisons)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
    benchmark::ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        if (run.error_occurred)
            continue;
        // The median when the benchmark was repeated, else the single run.
        const bool repeated = run.repetitions > 1;
        if (repeated ? run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"
                     : run.run_type == Run::RT_Iteration) {
            const double unit = nanosecondsPer(run.time_unit);
            m_times[run.run_name.str()] = {run.GetAdjustedCPUTime() * unit,
                                           run.GetAdjustedRealTime() * unit};
        }
    }
}

void RatioReporter::Finalize() {
    std::ostream& out = GetOutputStream();
    out << "\nRatios to the floor measured in this run (medians):\n";
    for (const Comparison& c : m_comparisons) {
        const auto subject = m_times.find(c.subject);
        const auto floor = m_times.find(c.floor);
        if (subject == m_times.end() || floor == m_times.end())
            continue; // filtered out of this run
        const bool cpu = c.clock == Clock::cpu;
        const double mine = cpu ? subject->second.cpu : subject->second.real;
        const double least = cpu ? floor->second.cpu : floor->second.real;
        if (least <= 0)
            continue;
        const double ratio = mine / least;
        char line[200];
        std::snprintf(line, sizeof line, "  %-32s %4s %10s / %10s = %6.2fx", c.label.c_str(),
                      cpu ? "cpu" : "real", formatTime(mine).c_str(), formatTime(least).c_str(),
                      ratio);
        out << line;
        if (c.target > 0) {
            std::snprintf(line, sizeof line, "   target %.1fx %s", c.target,
                          ratio <= c.target ? "met" : "MISSED");
            out << line;
        }
        out << '\n';
    }
    out.flush();
    benchmark::ConsoleReporter::Finalize();
}

int runWithRatios(int argc, char** argv, int repetitions, const std::string& minSeconds,
                  std::vector<Comparison> comparisons) {
    std::vector<std::string> defaults = {"--benchmark_repetitions=" + std::to_string(repetitions),
                                         "--benchmark_enable_random_interleaving=true",
                                         "--benchmark_report_aggregates_only=true",
                                         "--benchmark_min_time=" + minSeconds};
    std::vector<char*> args{argv[0]};
    for (std::string& option : defaults)
        args.push_back(option.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RatioReporter reporter(std::move(comparisons));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace tariff::bench
