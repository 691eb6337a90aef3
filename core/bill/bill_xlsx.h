#pragma once

#include "core/bill/bill_reading.h"

#include <string>
#include <string_view>

namespace tariff {

class XlsxArchive;

// Reads the first sheet of an XLSX bill: the header is the first of its
// first 30 rows that makes a bill's header, each row after it a row of the
// bill by its row number. Numbers in the date and time columns are Excel
// serial dates; a number in the quantity column whose style is a time is
// a duration; any other number reads as Excel shows it (15 digits). The
// sheet is streamed; the shared strings are held (at most 64 MB of them).
// Throws BillError when the file is damaged or no header is found.
BillSummary readXlsxBill(const XlsxArchive& archive, const BillOptions& options,
                         const BillRowSink& sink);

} // namespace tariff
