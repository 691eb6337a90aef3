#pragma once

#include <string>

namespace tariff::test {

// The core-size limit of a running process as the system shows it in
// /proc/PID/limits: its soft and its hard value, "0 0" or "1048576
// unlimited"; "" when the file or the line cannot be read.
std::string coreSizeLimits(long pid);

} // namespace tariff::test
