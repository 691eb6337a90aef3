#pragma once

#include "results/result_table.h"

#include <string>

namespace tariff {

// Writes the table as 101 fixed-width lines in Windows-1251, CR LF after
// each, through a 128-byte buffer. Throws FileError on the first failure;
// blocks already written stay in the file.
void writeReport(const ResultTable& table, const std::string& fileName);

} // namespace tariff
