#pragma once

#include "core/bill/bill_reading.h"

#include <string>
#include <string_view>

namespace tariff {

// Reads a PDF bill's text layer (poppler), a page at a time: the words of
// a page are put in lines by their height on it, a line's words in cells
// by the gaps between them, and the detail's header is the first line (or
// two lines, when a heading wraps) that makes a bill's header; each line
// after it is a row, each word in the column whose heading lies nearest.
// A later page's own header places its columns anew. Lines are numbered
// on their page. Throws BillError when the file is no PDF poppler reads,
// is locked, has no text at all (a scan) or no header.
BillSummary readPdfBill(const std::string& path, const BillOptions& options,
                        const BillRowSink& sink);
BillSummary readPdfBillBytes(std::string_view bytes, const BillOptions& options,
                             const BillRowSink& sink);

} // namespace tariff
