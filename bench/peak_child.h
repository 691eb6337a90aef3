#pragma once

#include <string>

namespace tariff::bench {

// The benchmark program started again with "--peak JOB FILE": does the one
// job ("import" a call log, "expat" alone on it) and prints its peak
// resident kilobytes, for a benchmark to read the memory a job takes by
// itself. 2 for an unknown job.
int peakChild(const std::string& job, const std::string& path);

// The bill reading's jobs ("bill", "libcsv", "libzip+expat"): false for
// another job.
bool billPeakJob(const std::string& job, const std::string& path);

// The peak resident memory, in MB, of a fresh process that does one job on
// a file (see peakChild), so that none of the benchmarks' own memory
// counts; -1 when it could not be told.
double freshPeakMb(const char* job, const std::string& path);

} // namespace tariff::bench
