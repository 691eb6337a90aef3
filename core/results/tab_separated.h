#pragma once

#include "core/results/result_table.h"

#include <string>

namespace tariff {

// The whole table as tab-separated UTF-8 text, headings included, each row
// ended by "\n": what a spreadsheet or a message takes from the clipboard.
// Cells as the grid shows them; an empty cell stays empty between its tabs.
std::string tabSeparatedText(const ResultTable& table);

} // namespace tariff
