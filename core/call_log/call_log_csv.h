#pragma once

#include "core/call_log/date_order.h"

#include <cstdint>
#include <optional>

namespace tariff {

class ByteSource;
class CallLogBuilder;
struct CsvColumnChoice;

// Reads a CSV call log into builder: the header is the first of the first
// rows that names a start column (see csvHeader) and every column the user
// named, with the separator, "," or ";", that makes it one; each record
// after it is an entry (see CsvRecords for line ends, quotes and long
// lines). Fields in UTF-8, with or without a byte-order mark, or in
// Windows-1251. Dates written with "/" or "-" are read in dateOrder, else in
// the order the file shows (see CsvDateOrder). Gives the last line read.
// Throws CallLogError when no header is found, the header lacks the
// duration (or an end) or the direction, or the file never shows its order
// of day and month.
std::uint64_t readCsvCallLog(ByteSource& source, const CsvColumnChoice& choice,
                             std::optional<DateOrder> dateOrder, CallLogBuilder& builder);

} // namespace tariff
