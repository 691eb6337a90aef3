#include "report_cli/report_command.h"

#include <cstdlib>

int main(int argc, char** argv) {
    tariff::ReportEnvironment environment;
    environment.lcAll = std::getenv("LC_ALL");
    environment.lcNumeric = std::getenv("LC_NUMERIC");
    environment.lang = std::getenv("LANG");
    environment.xdgConfigHome = std::getenv("XDG_CONFIG_HOME");
    environment.home = std::getenv("HOME");
    return static_cast<int>(tariff::runReportCommand(argc, argv, environment));
}
