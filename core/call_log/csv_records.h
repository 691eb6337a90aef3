#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct csv_parser;

namespace tariff {

// The records of CSV text, fed in blocks of any size, each with the line it
// starts on; lines end in LF, CR LF or CR alone. A quoted field may hold
// line ends, but one still open at a line end past kLongestQuotedField bytes
// or at the end of its record's kMostRecordLines-th line, or still open at
// the end of the text, is taken as a quote that never closes: its record is
// broken and reading resumes on the line after the record's first. A line
// longer than kLongestLine is broken too and read past without being held.
// So the bytes held stay within about two long lines, whatever the text.
class CsvRecords {
public:
    static constexpr std::size_t kLongestLine = std::size_t{1} << 20;
    static constexpr std::size_t kLongestQuotedField = std::size_t{64} << 10;
    static constexpr std::uint64_t kMostRecordLines = 100;

    // Told each record (its fields' bytes as they are) and each broken one.
    class Reader {
    public:
        virtual ~Reader() = default;
        virtual void record(std::uint64_t line, std::span<const std::string> fields) = 0;
        virtual void broken(std::uint64_t line, std::string_view why) = 0;
    };

    // The text starts on line firstLine.
    CsvRecords(char separator, std::uint64_t firstLine, Reader& reader);
    ~CsvRecords();
    CsvRecords(const CsvRecords&) = delete;
    CsvRecords& operator=(const CsvRecords&) = delete;

    void feed(std::string_view bytes);
    // The end of the text: a last line without its line end is a line.
    void finish();
    // The line being read: the first line plus the line ends read.
    std::uint64_t line() const { return m_line; }

private:
    // Reads bytes; when a record breaks, gives where in them reading left
    // off, the bytes to read again before them being in m_resume.
    std::size_t take(std::string_view bytes);
    void takeAll(std::string_view bytes);
    void parse(std::string_view bytes);
    // A line end read: true when it broke the record.
    bool lineEnded(bool carriageReturn);
    void breakRecord();
    void resetParser();
    void rethrow();

    static void field(void* bytes, std::size_t size, void* self);
    static void recordEnd(int, void* self);

    char m_separator;
    Reader& m_reader;
    std::unique_ptr<csv_parser> m_parser;
    std::vector<std::string> m_fields; // the record's; those past m_count keep their memory
    std::size_t m_count = 0;
    std::uint64_t m_line;
    std::uint64_t m_recordLine;
    std::size_t m_lineBytes = 0;        // of the current line so far, its end aside
    bool m_afterCarriageReturn = false; // a CR just ended a line: an LF next is part of it
    bool m_skippingLine = false;        // past the start of a line too long to read
    bool m_inQuote = false;             // a quoted field is open across a line end
    // The record's bytes from the start of its first line while a quote
    // may still break it; m_secondLine is where its second line starts.
    std::string m_held;
    std::size_t m_secondLine = 0;
    bool m_firstEndWasCarriageReturn = false;
    std::string m_resume;
    std::string m_replay;
    std::exception_ptr m_failure;
};

// A field as UTF-8: a field that is not UTF-8 is Windows-1251, read per
// field so that a file needs no guess from its first lines.
std::string csvFieldText(std::string_view field);
// The same into a string whose memory is kept (a reader's row after row).
void csvFieldTextInto(std::string_view field, std::string& out);

// The fields of one line (a header looked for) as UTF-8.
std::vector<std::string> csvLineFields(std::string_view line, char separator);

} // namespace tariff
