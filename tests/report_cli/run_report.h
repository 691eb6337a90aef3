#pragma once

#include "tests/support/temp_folder.h"

#include <sys/resource.h>
#include <sys/types.h>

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

// How a run is started, beyond its arguments.
struct ReportSetup {
    std::vector<std::string> environment = {"LC_ALL=C"};
    int standardOutput = -1;                  // a descriptor instead of the file read into out
    rlim_t fileSizeLimit = RLIM_INFINITY;     // RLIMIT_FSIZE, as "ulimit -f" sets it
    rlim_t addressSpaceLimit = RLIM_INFINITY; // RLIMIT_AS, as "ulimit -v" sets it
    rlim_t coreSizeLimit = RLIM_INFINITY;     // RLIMIT_CORE, as "ulimit -c" sets it
    // Programs and arguments that come before the binary, which they start.
    std::vector<std::string> launcher;
};

// build/tariff-report started with the arguments in `folder` as its current
// folder, with only the given environment (plus XDG_CONFIG_HOME and HOME in
// the folder, so no real settings file is ever read) and every signal's
// default action, as a shell starts it. Killed and waited for when the
// test ends before it does.
class ReportProcess {
public:
    ReportProcess(const TempFolder& folder, const std::vector<std::string>& arguments,
                  const ReportSetup& setup = {});
    ~ReportProcess();
    ReportProcess(const ReportProcess&) = delete;
    ReportProcess& operator=(const ReportProcess&) = delete;

    // Waits for the end of the run.
    ReportRun wait();
    // While it runs.
    pid_t pid() const { return m_pid; }

private:
    std::string m_outFile;
    std::string m_errFile;
    pid_t m_pid = -1;
};

// Runs the program and waits for it.
ReportRun runReport(const TempFolder& folder, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment = {"LC_ALL=C"});
ReportRun runReport(const TempFolder& folder, const std::vector<std::string>& arguments,
                    const ReportSetup& setup);

// The same, measuring the program's own peak memory.
ReportRun runReportMeasured(const TempFolder& folder, const std::vector<std::string>& arguments);

// The same with its address space limited to `kilobytes` (ulimit -v), so
// that it runs out of memory.
ReportRun runReportInMemory(long kilobytes, const TempFolder& folder,
                            const std::vector<std::string>& arguments);

} // namespace tariff::test
