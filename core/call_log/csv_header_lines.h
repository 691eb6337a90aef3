#pragma once

#include "core/call_log/byte_source.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tariff {

// The lines of a CSV file before its header, read a block at a time. Each
// whole line, without its end (LF, CR LF or CR), is given to isHeader with
// its number, up to the first it takes for the header or the first
// `mostLines`; a byte-order mark at the very start is dropped. A line
// longer than kLongestHeaderLine ends the search unheld.
struct CsvHeaderLines {
    static constexpr std::size_t kLongestHeaderLine = std::size_t{1} << 20;

    std::string rest;       // what follows the header line, read so far
    std::uint64_t line = 0; // the header's line, or the last line looked at
    bool ended = false;     // the source gave its last block
    bool found = false;
};
CsvHeaderLines
findCsvHeaderLine(ByteSource& source, std::uint64_t mostLines,
                  const std::function<bool(std::string_view, std::uint64_t)>& isHeader);

} // namespace tariff
