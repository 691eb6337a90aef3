#pragma once

#include <string>
#include <string_view>

namespace tariff {

// Where a result goes: standard output, or a file written as the window's
// Save writes its report (replaced, locked against other writers, every
// failure a FileError with the window's texts).
void writeToStandardOutput(std::string_view bytes);
void writeToFile(const std::string& path, std::string_view bytes);

} // namespace tariff
