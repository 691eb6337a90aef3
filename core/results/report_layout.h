#pragma once

#include "core/results/result_table.h"

#include <string>
#include <string_view>

namespace tariff {

// The report's layout in UTF-8: each cell right-aligned in 11 characters
// and followed by a space, `lineEnd` after every row. Padding goes by
// characters, so the same text serves the terminal and, encoded one byte a
// character, the report file.
std::string reportLines(const ResultTable& table, std::string_view lineEnd);

} // namespace tariff
