#include "usage/call_log_csv.h"

#include "compare/text_encoding.h"
#include "usage/byte_source.h"
#include "usage/call_log_builder.h"
#include "usage/call_log_texts.h"
#include "usage/csv_columns.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tariff {

namespace {

// A header is looked for in this many lines; bills put a title and the
// subscriber's details above it.
constexpr std::uint64_t kHeaderLines = 30;
// A longer line before the header is no header either: it is not held.
constexpr std::size_t kLongestHeaderLine = 1 << 20;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// A tab is what Excel writes as «Текст Юникод» (UTF-16, one row a line).
constexpr std::array<char, 3> kSeparators = {';', ',', '\t'};

// libcsv's parser, freed at the end of its scope.
class CsvParser {
public:
    explicit CsvParser(char separator) {
        if (csv_init(&m_parser, 0) != 0)
            throw std::bad_alloc();
        csv_set_delim(&m_parser, static_cast<unsigned char>(separator));
    }
    ~CsvParser() { csv_free(&m_parser); }
    CsvParser(const CsvParser&) = delete;
    CsvParser& operator=(const CsvParser&) = delete;
    csv_parser* get() { return &m_parser; }

private:
    csv_parser m_parser{};
};

bool isAscii(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// A field as UTF-8: a field that is not UTF-8 is Windows-1251, read per
// field so that a file needs no guess from its first lines.
std::string utf8Field(std::string_view field) {
    return isAscii(field) ? std::string(field) : utf8Name(field);
}

struct Fields {
    std::vector<std::string> values;
    std::size_t count = 0; // of this row; values beyond keep their memory for the next
    bool rowEnded = false;

    static void field(void* bytes, std::size_t size, void* self) {
        auto& fields = *static_cast<Fields*>(self);
        if (fields.rowEnded) {
            fields.count = 0;
            fields.rowEnded = false;
        }
        if (fields.count == fields.values.size())
            fields.values.emplace_back();
        fields.values[fields.count++].assign(static_cast<const char*>(bytes), size);
    }
};

std::vector<std::string> splitRow(std::string_view line, char separator) {
    CsvParser parser(separator);
    Fields fields;
    csv_parse(parser.get(), line.data(), line.size(), &Fields::field, nullptr, &fields);
    csv_fini(parser.get(), &Fields::field, nullptr, &fields);
    std::vector<std::string> utf8;
    for (std::size_t i = 0; i < fields.count; ++i)
        utf8.push_back(utf8Field(fields.values[i]));
    return utf8;
}

// The rows after the header, one entry each.
class CsvRows {
public:
    CsvRows(const CsvHeader& header, char separator, CallLogBuilder& builder)
        : m_header(header), m_parser(separator), m_builder(builder) {
        for (const auto& at : header.at)
            if (at && *at + 1 > m_needed)
                m_needed = *at + 1;
    }

    // Bytes that follow the header, starting at `line`.
    void feed(std::string_view bytes) {
        while (!bytes.empty()) {
            const void* end = std::memchr(bytes.data(), '\n', bytes.size());
            const std::size_t size =
                end == nullptr
                    ? bytes.size()
                    : static_cast<std::size_t>(static_cast<const char*>(end) - bytes.data()) + 1;
            parse(bytes.substr(0, size));
            if (end != nullptr)
                ++m_line;
            bytes.remove_prefix(size);
        }
    }
    void finish() {
        csv_fini(m_parser.get(), &CsvRows::field, &CsvRows::rowEnd, this);
        rethrow();
    }
    void setLine(std::uint64_t line) { m_line = line; }
    std::uint64_t line() const { return m_line; }

private:
    void parse(std::string_view bytes) {
        if (csv_parse(m_parser.get(), bytes.data(), bytes.size(), &CsvRows::field, &CsvRows::rowEnd,
                      this) != bytes.size()) {
            rethrow();
            // Only running out of memory stops libcsv without strict mode.
            throw std::bad_alloc();
        }
        rethrow();
    }
    void rethrow() {
        if (m_failure)
            std::rethrow_exception(std::exchange(m_failure, nullptr));
    }

    static void field(void* bytes, std::size_t size, void* self) {
        auto& rows = *static_cast<CsvRows*>(self);
        if (rows.m_fields.count == 0 && !rows.m_fields.rowEnded)
            rows.m_rowLine = rows.m_line;
        if (rows.m_fields.rowEnded)
            rows.m_rowLine = rows.m_line;
        Fields::field(bytes, size, &rows.m_fields);
    }
    static void rowEnd(int, void* self) {
        auto& rows = *static_cast<CsvRows*>(self);
        if (rows.m_failure)
            return;
        try {
            rows.row();
        } catch (...) {
            rows.m_failure = std::current_exception();
        }
        rows.m_fields.rowEnded = true;
    }

    std::string_view value(CsvColumn column) const { return m_fields.values[*m_header[column]]; }

    void row() {
        if (m_fields.rowEnded || m_fields.count == 0)
            return; // a row libcsv ends without a field: nothing in it
        if (m_fields.count < m_needed)
            return m_builder.addUnreadable(m_rowLine, call_log_text::kShortRow);
        LogEntry entry;
        entry.line = m_rowLine;
        if (m_header[CsvColumn::Start]) {
            entry.start = value(CsvColumn::Start);
        } else {
            m_start.assign(value(CsvColumn::Date));
            m_start += ' ';
            m_start.append(value(CsvColumn::Time));
            entry.start = m_start;
        }
        entry.duration = value(CsvColumn::Duration);
        const std::string_view direction = value(CsvColumn::Direction);
        if (isAscii(direction)) {
            entry.type = direction;
        } else {
            m_direction = utf8Name(direction);
            entry.type = m_direction;
        }
        if (m_header[CsvColumn::Number])
            entry.number = value(CsvColumn::Number);
        if (m_header[CsvColumn::Sim]) {
            entry.sim = value(CsvColumn::Sim);
            entry.hasSim = true;
        }
        m_builder.add(entry);
    }

    const CsvHeader m_header;
    CsvParser m_parser;
    CallLogBuilder& m_builder;
    Fields m_fields;
    std::size_t m_needed = 0;
    std::uint64_t m_line = 1;
    std::uint64_t m_rowLine = 1;
    std::string m_start;
    std::string m_direction;
    std::exception_ptr m_failure;
};

struct FoundHeader {
    CsvHeader header;
    char separator = ';';
    std::size_t columns = 0; // how many it found
};

// The header a line makes with the separator that finds the most columns;
// throws when it names a start column but lacks another the log needs.
std::optional<FoundHeader> headerIn(std::string_view line, std::uint64_t number,
                                    const CsvColumnChoice& choice) {
    std::optional<FoundHeader> best;
    for (const char separator : kSeparators) {
        const auto header = csvHeader(splitRow(line, separator), choice);
        if (!header)
            continue;
        const FoundHeader found{
            *header, separator,
            static_cast<std::size_t>(std::count_if(header->at.begin(), header->at.end(),
                                                   [](const auto& at) { return at.has_value(); }))};
        if (!best || found.columns > best->columns)
            best = found;
    }
    if (!best)
        return std::nullopt;
    std::string_view missing;
    if (!best->header[CsvColumn::Duration])
        missing = call_log_text::kNoDurationColumn;
    else if (!best->header[CsvColumn::Direction])
        missing = call_log_text::kNoDirectionColumn;
    if (!missing.empty())
        throw CallLogError(call_log_text::atLine(number, missing), number);
    return best;
}

// Reads lines until the header, leaving in head what follows it.
FoundHeader findHeader(ByteSource& source, const CsvColumnChoice& choice, std::string& head,
                       std::uint64_t& line, bool& ended) {
    const auto readBlock = [&] {
        const std::string_view block = source.next();
        ended = block.empty();
        head.append(block);
    };
    // A byte-order mark counts only at the very start of the file, however
    // few bytes the first blocks hold.
    while (head.size() < kUtf8Bom.size() && !ended)
        readBlock();
    if (head.starts_with(kUtf8Bom))
        head.erase(0, kUtf8Bom.size());
    for (;;) {
        std::size_t end = head.find('\n');
        while (end == std::string::npos && !ended && head.size() <= kLongestHeaderLine) {
            const std::size_t searched = head.size();
            readBlock();
            end = head.find('\n', searched);
        }
        if (end == std::string::npos && head.empty())
            break;
        if (end == std::string::npos && !ended) {
            ++line;
            break;
        }
        ++line;
        const std::size_t used = end == std::string::npos ? head.size() : end + 1;
        const std::optional<FoundHeader> found =
            headerIn(std::string_view(head).substr(0, end), line, choice);
        head.erase(0, used);
        if (found)
            return *found;
        if (line >= kHeaderLines)
            break;
    }
    line = std::max<std::uint64_t>(line, 1);
    throw CallLogError(call_log_text::atLine(line, call_log_text::kNoHeader), line);
}

} // namespace

std::uint64_t readCsvCallLog(ByteSource& source, const CsvColumnChoice& choice,
                             CallLogBuilder& builder) {
    std::string head; // the lines before the header, then what follows it
    std::uint64_t line = 0;
    bool ended = false;
    const FoundHeader found = findHeader(source, choice, head, line, ended);
    CsvRows rows(found.header, found.separator, builder);
    rows.setLine(line + 1);
    rows.feed(head);
    while (!ended) {
        const std::string_view block = source.next();
        ended = block.empty();
        rows.feed(block);
    }
    rows.finish();
    return rows.line();
}

} // namespace tariff
