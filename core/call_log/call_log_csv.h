#pragma once

#include <cstdint>

namespace tariff {

class ByteSource;
class CallLogBuilder;
struct CsvColumnChoice;

// Reads a CSV call log into builder: the header is the first of the first
// rows that names a start column (see csvHeader), with the separator, "," or
// ";", that makes it one; each row after it is an entry. Fields in UTF-8,
// with or without a byte-order mark, or in Windows-1251. Gives the last line
// read. Throws CallLogError when no header is found, or the header lacks the
// duration or the direction.
std::uint64_t readCsvCallLog(ByteSource& source, const CsvColumnChoice& choice,
                             CallLogBuilder& builder);

} // namespace tariff
