#pragma once

#include "app/report/exit_status.h"

namespace tariff {

// What tariff-report reads from its environment, passed in.
struct ReportEnvironment {
    const char* lcAll = nullptr;
    const char* lcNumeric = nullptr;
    const char* lang = nullptr;
    const char* xdgConfigHome = nullptr; // where the window keeps its settings
    const char* home = nullptr;
    const char* tz = nullptr; // the zone of a call log's times
};

// The whole command: parses the arguments, reads the tariff files, writes
// the results to standard output (or -o), messages to standard error. Out
// of memory ends it with a message and the file error's status.
ExitStatus runReportCommand(int argc, const char* const* argv,
                            const ReportEnvironment& environment);

} // namespace tariff
