#include "app/report/report_command.h"

#include <csignal>
#include <cstdlib>

int main(int argc, char** argv) {
    // A reader that went away (a pipe, a named pipe) and the file size limit
    // end a write with an error, reported as I/O error 109 or 112 with the
    // output file left as it was, instead of killing the program part-way.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    tariff::ReportEnvironment environment;
    environment.lcAll = std::getenv("LC_ALL");
    environment.lcNumeric = std::getenv("LC_NUMERIC");
    environment.lang = std::getenv("LANG");
    environment.xdgConfigHome = std::getenv("XDG_CONFIG_HOME");
    environment.home = std::getenv("HOME");
    environment.tz = std::getenv("TZ");
    return static_cast<int>(tariff::runReportCommand(argc, argv, environment));
}
