#pragma once

#include "core/bill/bill_reading.h"

namespace tariff {

class ByteSource;

// Reads a CSV bill: the header is the first of the first 30 lines that
// makes a bill's header (billHeader) with ";", "," or a tab, the one that
// finds the most columns; each record after it a row. Encodings as the
// call log's CSV (UTF-16 by its mark, else UTF-8 or Windows-1251 per
// field). Throws BillError when no header is found; Error for what
// LogStart refuses.
BillSummary readCsvBill(ByteSource& source, const BillOptions& options, const BillRowSink& sink);

} // namespace tariff
