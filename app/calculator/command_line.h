#pragma once

#include <iosfwd>
#include <optional>

namespace tariff {

// The calculator's own options, answered before any window exists: --version
// and --help print and end the program; every other argument is left to Qt
// (-platform, -display …). Returns the exit code when the program should end.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out);
std::optional<int> answerCommandLine(int argc, const char* const* argv);

} // namespace tariff
