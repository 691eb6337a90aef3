#pragma once

#include <string>

namespace tariff::bench {

// The benchmark program started again with "--peak JOB FILE": does the one
// job ("import" a call log, "expat" alone on it) and prints its peak
// resident kilobytes, for a benchmark to read the memory a job takes by
// itself. 2 for an unknown job.
int peakChild(const std::string& job, const std::string& path);

} // namespace tariff::bench
