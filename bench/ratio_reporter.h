#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace tariff::bench {

// Which time a comparison divides. CPU time for pure computation: on a
// shared machine it leaves out the waits for the processor. Real time where
// waiting for the disk is part of the cost.
enum class Clock { cpu, real };

// A benchmark set against its floor from the same run; target is the
// largest acceptable ratio, 0 when there is none.
struct Comparison {
    std::string label;
    std::string subject;
    std::string floor;
    Clock clock = Clock::cpu;
    double target = 0;
};

// The usual console table, then every comparison as a ratio of the two
// median times. Absolute times vary between noisy machines and runs;
// ratios taken within one run vary far less.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Comparison> comparisons);

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    std::vector<Comparison> m_comparisons;
    struct Times {
        double cpu = 0; // nanoseconds, the median of the repetitions
        double real = 0;
    };
    std::map<std::string, Times> m_times;
};

// Runs the registered benchmarks and reports them with the comparisons.
// These machines are noisy: unless told otherwise every benchmark runs
// `repetitions` times for at least `minSeconds` each, the runs of all
// benchmarks interleaved at random, and the medians are compared. Options
// given on the command line come later and win. 1 for an unknown option.
int runWithRatios(int argc, char** argv, int repetitions, const std::string& minSeconds,
                  std::vector<Comparison> comparisons);

} // namespace tariff::bench
