#pragma once

#include "core/bill/bill_format.h"
#include "core/bill/bill_reading.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tariff {

// Reads a bill, any of its forms, each streamed: its rows to sink, what
// could not be read in the summary. Throws FileError when the file cannot
// be read; BillError when it is no bill, an XLS (with the advice to save it
// as XLSX or CSV), a scan, or damaged. Never writes to the file.
BillSummary readBill(const std::string& path, const BillOptions& options, const BillRowSink& sink);

// The same for a bill's bytes in memory, a CSV given to the reader in
// blocks of blockSize bytes (the fuzz targets; the tests put a block
// boundary anywhere).
BillSummary readBillBytes(std::string_view bytes, const BillOptions& options,
                          const BillRowSink& sink, std::size_t blockSize = 65536);

} // namespace tariff
