#pragma once

#include "core/calc/error.h"
#include "core/call_log/call.h"
#include "core/call_log/date_order.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tariff {

class LocalTimeZone;
class NumberClasses;

// How to read a call log.
struct CallLogOptions {
    // Times a log gives without an offset (CSV) are local times of this zone;
    // nullptr: the system's (/etc/localtime), else UTC.
    const LocalTimeZone* zone = nullptr;
    // Only the calls of this SIM card (the log's subscription id) count.
    std::optional<std::string> sim;
    // The user's column names for a CSV log, "start=…,duration=…,direction=…"
    // (see csvColumnChoice, which the command line may call to check it
    // early); empty: the columns are found by their header names.
    std::string columns;
    // The order of day and month in a CSV log's dates written with "/" or
    // "-"; nothing: the order the file shows.
    std::optional<DateOrder> dateOrder;
    // Classifies each outgoing call's number against the free numbers of the
    // tariffs to be priced (Call::numberClass); the number is then
    // forgotten. nullptr: every call is class 0.
    NumberClasses* numberClasses = nullptr;
    // Told the bytes of the file read so far after each block; false stops
    // the reading with CallLogStopped (the window's cancel button).
    std::function<bool(std::uint64_t bytesRead)> progress;
};

// The reading was stopped by CallLogOptions::progress: no error, nothing read.
class CallLogStopped {};

// What reading a call log gives: never a number or a name.
struct CallLog {
    std::vector<Call> calls; // the calls that count, in file order
    SkipCounts skipped;
    // The first few entries that could not be read, each a Russian sentence
    // naming its line, for standard error or the window.
    std::vector<std::string> unreadable;
    // The line where a break (a damaged or cut file) stopped the reading,
    // the calls before it kept; nothing when the log was read to its end.
    std::optional<std::uint64_t> stoppedAt;
};

// A file that is not a call log, or from which no call can be read. The
// message names where reading stopped.
class CallLogError : public Error {
public:
    CallLogError(const std::string& message, std::uint64_t line) : Error(message), m_line(line) {}
    std::uint64_t line() const { return m_line; }

private:
    std::uint64_t m_line;
};

// A CSV log whose columns the reader could not place by their headings:
// what the user needs to name them (--columns, the window's dialog). The
// headings are the fields of the line that reads as the file's headings,
// none when no line does; never a row of calls.
class CsvHeadingsError : public CallLogError {
public:
    CsvHeadingsError(const std::string& message, std::uint64_t line,
                     std::vector<std::string> headings)
        : CallLogError(message, line), m_headings(std::move(headings)) {}
    const std::vector<std::string>& headings() const { return m_headings; }

private:
    std::vector<std::string> m_headings;
};

// A CSV log whose dates read two ways (01/09/2026) and never show which:
// what the user needs to give the order (--date-order, the window's
// question). The date is the first such date's text alone ("01/09/2026"),
// never its time or anything else of its row.
class CsvDateOrderError : public CallLogError {
public:
    CsvDateOrderError(const std::string& message, std::uint64_t line, std::string date)
        : CallLogError(message, line), m_date(std::move(date)) {}
    const std::string& date() const { return m_date; }

private:
    std::string m_date;
};

// Reads an Android backup XML, a JSON export or a CSV log (told apart by its
// content), streaming. Throws FileError when the file cannot be read and
// CallLogError when it is not a call log or holds no call that can be read
// (CsvHeadingsError for a CSV log whose columns it could not place,
// CsvDateOrderError for one whose date order it could not tell).
// Never writes to the file.
// Throws Error for options.columns that is not a list of columns.
CallLog readCallLog(const std::string& path, const CallLogOptions& options);

// The same for a log's bytes in memory, handed to the importer in blocks of
// blockSize bytes as a file's are (the fuzz targets; the tests put a block
// boundary anywhere).
CallLog readCallLogBytes(std::string_view bytes, const CallLogOptions& options,
                         std::size_t blockSize = 65536);

} // namespace tariff
