#pragma once

#include "tests/support/temp_folder.h"

#include <string>
#include <vector>

namespace tariff::test {

// One run of the real tariff-report binary.
struct ReportRun {
    int status = -1; // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
    long peakKilobytes = 0; // its peak resident memory, from runReportMeasured
};

// Runs build/tariff-report with the arguments in `folder` as its current
// folder, with only the given environment (plus XDG_CONFIG_HOME and HOME in
// the folder, so no real settings file is ever read), and waits for it.
ReportRun runReport(const TempFolder& folder, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment = {"LC_ALL=C"});

// The same, measuring the program's own peak memory.
ReportRun runReportMeasured(const TempFolder& folder, const std::vector<std::string>& arguments);

// The same with its address space limited to `kilobytes` (ulimit -v), so
// that it runs out of memory.
ReportRun runReportInMemory(long kilobytes, const TempFolder& folder,
                            const std::vector<std::string>& arguments);

} // namespace tariff::test
