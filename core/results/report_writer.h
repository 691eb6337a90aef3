#pragma once

#include "core/results/result_table.h"

#include <string>

namespace tariff {

// The report as Save writes it: 101 fixed-width lines in Windows-1251, CR LF
// after each. Throws FileError 123 for a text the code page cannot hold.
std::string reportBytes(const ResultTable& table);

// Writes reportBytes through a 128-byte buffer (BlockFile). Throws FileError
// on the first failure; the blocks a new file got before it stay in it.
void writeReport(const ResultTable& table, const std::string& fileName);

} // namespace tariff
