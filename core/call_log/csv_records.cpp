#include "core/call_log/csv_records.h"

#include "core/call_log/call_log_texts.h"
#include "core/text/text_encoding.h"

#include <csv.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace tariff {

namespace {

constexpr std::size_t kNowhere = std::string_view::npos;

// Whether a byte of word is zero.
constexpr bool hasZeroByte(std::uint64_t word) {
    return ((word - 0x0101010101010101u) & ~word & 0x8080808080808080u) != 0;
}

// The next CR or LF: eight bytes at a time past those holding neither,
// then a plain scan, where find_first_of would look each byte up in the two.
std::size_t lineEndAt(std::string_view bytes, std::size_t from) {
    constexpr std::uint64_t kLf = 0x0A0A0A0A0A0A0A0Au;
    constexpr std::uint64_t kCr = 0x0D0D0D0D0D0D0D0Du;
    std::size_t i = from;
    for (std::uint64_t word; i + 8 <= bytes.size(); i += 8) {
        std::memcpy(&word, bytes.data() + i, 8);
        if (hasZeroByte(word ^ kLf) || hasZeroByte(word ^ kCr))
            break;
    }
    for (; i < bytes.size(); ++i)
        if (bytes[i] == '\n' || bytes[i] == '\r')
            return i;
    return kNowhere;
}

bool isAscii(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The fields of one line as UTF-8.
class LineFields : public CsvRecords::Reader {
public:
    void record(std::uint64_t, std::span<const std::string> fields) override {
        for (const std::string& field : fields)
            m_fields.push_back(csvFieldText(field));
    }
    void broken(std::uint64_t, std::string_view) override {}
    std::vector<std::string> take() { return std::move(m_fields); }

private:
    std::vector<std::string> m_fields;
};

} // namespace

CsvRecords::CsvRecords(char separator, std::uint64_t firstLine, Reader& reader)
    : m_separator(separator), m_reader(reader), m_line(firstLine), m_recordLine(firstLine) {
    resetParser();
}

CsvRecords::~CsvRecords() {
    if (m_parser)
        csv_free(m_parser.get());
}

void CsvRecords::resetParser() {
    if (m_parser)
        csv_free(m_parser.get());
    else
        m_parser = std::make_unique<csv_parser>();
    // csv_init only sets fields: the entry buffer comes with the first byte.
    csv_init(m_parser.get(), 0);
    csv_set_delim(m_parser.get(), static_cast<unsigned char>(m_separator));
    m_count = 0;
}

void CsvRecords::feed(std::string_view bytes) {
    takeAll(bytes);
}

void CsvRecords::takeAll(std::string_view bytes) {
    for (std::size_t at = take(bytes); at != kNowhere; at = take(bytes)) {
        // bytes may lie in m_replay: the new text is made before it is replaced.
        std::string again = std::exchange(m_resume, std::string());
        again.append(bytes.substr(at));
        m_replay = std::move(again);
        bytes = m_replay;
    }
}

std::size_t CsvRecords::take(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (m_afterCarriageReturn) {
            m_afterCarriageReturn = false;
            if (bytes[pos] == '\n') {
                // The LF of a CR LF: the line end already counted.
                if (m_inQuote) {
                    parse(bytes.substr(pos, 1));
                    m_held += '\n';
                    if (m_secondLine + 1 == m_held.size()) {
                        ++m_secondLine;
                        m_firstEndWasCarriageReturn = false;
                    }
                }
                ++pos;
                continue;
            }
        }
        const std::size_t end = lineEndAt(bytes, pos);
        const std::size_t content = (end == kNowhere ? bytes.size() : end) - pos;
        if (m_skippingLine) {
            if (end == kNowhere)
                return kNowhere;
            m_skippingLine = false;
            pos = end + 1;
            lineEnded(bytes[end] == '\r'); // outside a quote: breaks nothing
            continue;
        }
        if (m_lineBytes + content > kLongestLine) {
            const std::size_t allowed = kLongestLine - m_lineBytes;
            if (m_inQuote) {
                // The open quote runs into a line too long for any record:
                // it never closed. The line's start is read again.
                m_held.append(bytes.substr(pos, allowed));
                breakRecord();
                return pos + allowed;
            }
            resetParser();
            m_held.clear();
            m_skippingLine = true;
            pos += allowed;
            m_reader.broken(m_line, call_log_text::kLongLine);
            continue;
        }
        if (m_lineBytes == 0 && !m_inQuote)
            m_recordLine = m_line;
        const std::size_t stop = end == kNowhere ? bytes.size() : end + 1;
        const std::string_view piece = bytes.substr(pos, stop - pos);
        parse(piece);
        // A line that ends outside a quote can break nothing: held only
        // while a quote is open or the line goes on in the next block.
        if (end == kNowhere || m_parser->quoted != 0)
            m_held.append(piece);
        m_lineBytes += content;
        pos = stop;
        if (end != kNowhere && lineEnded(bytes[end] == '\r'))
            return pos;
    }
    return kNowhere;
}

bool CsvRecords::lineEnded(bool carriageReturn) {
    ++m_line;
    m_lineBytes = 0;
    m_afterCarriageReturn = carriageReturn;
    // At a line end libcsv is either between records or inside a quoted
    // field, the only place a line end does not end a record.
    m_inQuote = m_parser->quoted != 0;
    if (!m_inQuote) {
        m_held.clear();
        return false;
    }
    if (m_line - m_recordLine == 1) {
        m_secondLine = m_held.size();
        m_firstEndWasCarriageReturn = carriageReturn;
    }
    if (m_parser->entry_pos > kLongestQuotedField || m_line - m_recordLine >= kMostRecordLines) {
        breakRecord();
        return true;
    }
    return false;
}

void CsvRecords::breakRecord() {
    const std::uint64_t line = m_recordLine;
    const bool endedALine = m_line > m_recordLine;
    m_resume.clear();
    bool afterCarriageReturn = false;
    if (endedALine) {
        m_resume.assign(m_held, std::min(m_secondLine, m_held.size()));
        afterCarriageReturn = m_firstEndWasCarriageReturn && m_secondLine == m_held.size();
        m_line = line + 1;
    }
    m_held.clear();
    resetParser();
    m_inQuote = false;
    m_lineBytes = 0;
    m_skippingLine = false;
    m_afterCarriageReturn = afterCarriageReturn;
    m_recordLine = m_line;
    m_reader.broken(line, call_log_text::kUnclosedQuote);
}

void CsvRecords::finish() {
    for (;;) {
        if (m_skippingLine) {
            m_skippingLine = false;
            return;
        }
        if (m_lineBytes == 0 && !m_inQuote)
            return;
        // The last line ends with the text, as a line end would end it.
        parse("\n");
        if (m_parser->quoted == 0) {
            m_held.clear();
            m_lineBytes = 0;
            return;
        }
        breakRecord();
        m_replay = std::exchange(m_resume, std::string());
        takeAll(m_replay);
    }
}

void CsvRecords::parse(std::string_view bytes) {
    if (csv_parse(m_parser.get(), bytes.data(), bytes.size(), &CsvRecords::field,
                  &CsvRecords::recordEnd, this) != bytes.size()) {
        rethrow();
        // Only running out of memory stops libcsv without strict mode.
        throw std::bad_alloc();
    }
    rethrow();
}

void CsvRecords::rethrow() {
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

// libcsv is C: what the callbacks throw is carried past it and rethrown.
void CsvRecords::field(void* bytes, std::size_t size, void* self) {
    auto& records = *static_cast<CsvRecords*>(self);
    if (records.m_failure)
        return;
    try {
        if (records.m_count == records.m_fields.size())
            records.m_fields.emplace_back();
        records.m_fields[records.m_count++].assign(static_cast<const char*>(bytes), size);
    } catch (...) {
        records.m_failure = std::current_exception();
    }
}

void CsvRecords::recordEnd(int, void* self) {
    auto& records = *static_cast<CsvRecords*>(self);
    const std::size_t count = std::exchange(records.m_count, 0);
    if (records.m_failure || count == 0)
        return;
    try {
        records.m_reader.record(records.m_recordLine,
                                std::span<const std::string>(records.m_fields).first(count));
    } catch (...) {
        records.m_failure = std::current_exception();
    }
}

std::string csvFieldText(std::string_view field) {
    return isAscii(field) ? std::string(field) : utf8Name(field);
}

void csvFieldTextInto(std::string_view field, std::string& out) {
    if (isAscii(field))
        out.assign(field);
    else
        out = utf8Name(field);
}

std::vector<std::string> csvLineFields(std::string_view line, char separator) {
    LineFields fields;
    CsvRecords records(separator, 1, fields);
    records.feed(line);
    records.finish();
    return fields.take();
}

} // namespace tariff
