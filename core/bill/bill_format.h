#pragma once

#include "core/call_log/bill_columns.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tariff {

// The forms an operator's bill comes in, told by the file's first bytes:
// "%PDF" a PDF, a ZIP archive an XLSX workbook, an OLE2 compound file the
// old Excel format (XLS), anything else CSV. Apart from the readers, so
// that what tells a bill needs neither poppler nor libzip.
enum class BillFormat { Csv, Xlsx, Xls, Pdf };
BillFormat billFormatOf(std::string_view head);

// Whether a file's first bytes (a few kilobytes) are a bill's: a PDF, an
// Excel workbook, or a CSV with a bill's header among its first lines.
bool looksLikeBill(std::string_view head);

// A CSV bill's header is one of its first lines: bills put a title, the
// subscriber and the period above it.
inline constexpr std::uint64_t kCsvBillHeaderLines = 30;

struct CsvBillHeader {
    BillHeader header;
    char separator = ';';
};

// The bill's header a CSV line makes with ";", "," or a tab, the one that
// finds the most columns; nothing when none makes one.
std::optional<CsvBillHeader> csvBillHeader(std::string_view line);

} // namespace tariff
