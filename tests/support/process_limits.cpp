#include "tests/support/process_limits.h"

#include <fstream>
#include <sstream>

namespace tariff::test {

std::string coreSizeLimits(long pid) {
    std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
    const std::string heading = "Max core file size";
    for (std::string line; std::getline(limits, line);) {
        if (!line.starts_with(heading))
            continue;
        std::istringstream values(line.substr(heading.size()));
        std::string soft;
        std::string hard;
        values >> soft >> hard;
        return soft + " " + hard;
    }
    return {};
}

} // namespace tariff::test
