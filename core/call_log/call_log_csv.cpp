#include "core/call_log/call_log_csv.h"

#include "core/call_log/bill_columns.h"
#include "core/call_log/byte_source.h"
#include "core/call_log/call_log_builder.h"
#include "core/call_log/call_log_texts.h"
#include "core/call_log/call_type.h"
#include "core/call_log/csv_columns.h"
#include "core/call_log/csv_date_order.h"
#include "core/call_log/csv_header_lines.h"
#include "core/call_log/csv_heading_texts.h"
#include "core/call_log/csv_records.h"
#include "core/text/text_encoding.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tariff {

namespace {

// A header is looked for in this many lines; bills put a title and the
// subscriber's details above it.
constexpr std::uint64_t kHeaderLines = 30;
// A tab is what Excel writes as «Текст Юникод» (UTF-16, one row a line).
constexpr std::array<char, 3> kSeparators = {';', ',', '\t'};

// A clock time alone, "09:05[:00]": an end that needs the row's date.
bool isClockTime(std::string_view s) {
    return !s.empty() && s.find(':') != std::string_view::npos &&
           s.find_first_not_of("0123456789: ") == std::string_view::npos;
}

// The rows after the header, one entry each.
class CsvEntries : public CsvRecords::Reader {
public:
    CsvEntries(const CsvHeader& header, CsvDateOrder& entries)
        : m_header(header), m_entries(entries) {
        for (const CsvColumn column : usedColumns())
            if (const auto at = m_header[column]; at && *at + 1 > m_needed)
                m_needed = *at + 1;
    }

    void record(std::uint64_t line, std::span<const std::string> fields) override {
        if (fields.size() < m_needed)
            return m_entries.addUnreadable(line, call_log_text::kShortRow);
        const auto value = [&](CsvColumn column) -> std::string_view {
            return fields[*m_header[column]];
        };
        LogEntry entry;
        entry.line = line;
        if (m_header[CsvColumn::Start]) {
            entry.start = value(CsvColumn::Start);
        } else {
            m_start.assign(value(CsvColumn::Date));
            m_start += ' ';
            m_start.append(value(CsvColumn::Time));
            entry.start = m_start;
        }
        if (m_header[CsvColumn::Duration]) {
            entry.duration = value(CsvColumn::Duration);
        } else {
            entry.hasEnd = true;
            entry.end = value(CsvColumn::End);
            if (m_header[CsvColumn::Date] && isClockTime(entry.end)) {
                m_end.assign(value(CsvColumn::Date));
                m_end += ' ';
                m_end.append(entry.end);
                entry.end = m_end;
            }
        }
        m_direction = csvFieldText(value(CsvColumn::Direction));
        if (m_header[CsvColumn::Kind]) {
            // Of "Type" and "Direction" the one that reads as a direction
            // is it; the other says what the entry is.
            m_kind = csvFieldText(value(CsvColumn::Kind));
            if (!readsAsDirection(m_direction) && readsAsDirection(m_kind))
                std::swap(m_direction, m_kind);
            if (namesNoCall(m_kind))
                entry.skip = SkipKind::Other;
        }
        entry.type = m_direction;
        if (m_header[CsvColumn::Service] &&
            !isOperatorService(csvFieldText(value(CsvColumn::Service))))
            entry.skip = SkipKind::Apps;
        if (m_header[CsvColumn::Number])
            entry.number = value(CsvColumn::Number);
        if (m_header[CsvColumn::Sim]) {
            entry.sim = value(CsvColumn::Sim);
            entry.hasSim = true;
        }
        m_entries.add(entry);
    }

    void broken(std::uint64_t line, std::string_view why) override {
        m_entries.addUnreadable(line, why);
    }

private:
    std::vector<CsvColumn> usedColumns() const {
        std::vector<CsvColumn> used = {CsvColumn::Start,     CsvColumn::Date,   CsvColumn::Time,
                                       CsvColumn::Direction, CsvColumn::Kind,   CsvColumn::Number,
                                       CsvColumn::Sim,       CsvColumn::Service};
        used.push_back(m_header[CsvColumn::Duration] ? CsvColumn::Duration : CsvColumn::End);
        return used;
    }

    const CsvHeader m_header;
    CsvDateOrder& m_entries;
    std::size_t m_needed = 0;
    std::string m_start;
    std::string m_end;
    std::string m_direction;
    std::string m_kind;
};

struct FoundHeader {
    CsvHeader header;
    char separator = ';';
    std::size_t columns = 0; // how many it found
};

// A line that names columns but not all the user named: the first is
// shown with the error when no line has them all.
struct NearHeader {
    std::uint64_t line = 0;
    std::vector<std::string> headings;
    std::vector<std::string> missing;
};

bool isNamedColumn(const CsvHeader& header, std::size_t field) {
    return std::any_of(header.at.begin(), header.at.end(),
                       [&](const auto& at) { return at == field; });
}

// A line shown as the file's headings must be one: at least two of its
// fields, and half of those not empty, name columns. A bill's title line
// ("Номер;+7…") is not shown.
bool looksLikeHeadings(const CsvHeader& header, const std::vector<std::string>& fields) {
    std::size_t named = 0;
    std::size_t filled = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        named += isNamedColumn(header, i) ? 1 : 0;
        filled += fields[i].find_first_not_of(" \t") == std::string::npos ? 0 : 1;
    }
    return named >= 2 && 2 * named >= filled;
}

// The headings as shown: the digits of a field that names no column are
// hidden, should a number stand among them after all.
std::vector<std::string> shownHeadings(const CsvHeader& header, std::vector<std::string> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!isNamedColumn(header, i))
            std::replace_if(
                fields[i].begin(), fields[i].end(), [](char c) { return c >= '0' && c <= '9'; },
                '#');
    return fields;
}

// A heading is a word or a few, with a letter and hardly a digit: a line of
// such fields, three or more, may be shown as the file's headings although
// the reader knows none of them. A row of calls never is one (its date,
// time and duration are digits), nor a title with a phone number.
constexpr std::size_t kLongestHeading = 64;
constexpr std::size_t kMostDigitsInAHeading = 2;

bool readsAsHeading(std::string_view field) {
    std::size_t digits = 0;
    bool letter = false;
    for (const char c : field) {
        const auto byte = static_cast<unsigned char>(c);
        digits += byte >= '0' && byte <= '9' ? 1 : 0;
        letter = letter || byte >= 0x80 || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z');
    }
    return letter && digits <= kMostDigitsInAHeading && field.size() <= kLongestHeading;
}

// The line's fields when every one that is not empty reads as a heading,
// with the separator that gives the most.
std::vector<std::string> headingsIn(std::string_view line) {
    std::vector<std::string> best;
    for (const char separator : kSeparators) {
        std::vector<std::string> fields = csvLineFields(line, separator);
        std::size_t filled = 0;
        bool headings = fields.size() >= 3;
        for (const std::string& field : fields) {
            if (field.find_first_not_of(" \t") == std::string::npos)
                continue;
            ++filled;
            headings = headings && readsAsHeading(field);
        }
        if (headings && filled >= 2 && fields.size() > best.size())
            best = std::move(fields);
    }
    return best;
}

// The header a line makes with the separator that finds the most columns;
// throws when it names a start column but lacks another the log needs.
std::optional<FoundHeader> headerIn(std::string_view line, std::uint64_t number,
                                    const CsvColumnChoice& choice,
                                    std::optional<NearHeader>& near) {
    std::optional<FoundHeader> best;
    for (const char separator : kSeparators) {
        const std::vector<std::string> fields = csvLineFields(line, separator);
        if (billHeader(fields))
            throw CallLogError(call_log_text::atLine(number, call_log_text::kBill), number);
        const auto header = csvHeader(fields, choice);
        if (!header)
            continue;
        if (!header->missingChoices.empty()) {
            if (!near && looksLikeHeadings(*header, fields))
                near = NearHeader{number, shownHeadings(*header, fields), header->missingChoices};
            continue;
        }
        if (!header->hasStart())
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
    if (!best->header[CsvColumn::Duration] && !best->header[CsvColumn::End])
        missing = call_log_text::kNoDurationColumn;
    else if (!best->header[CsvColumn::Direction])
        missing = call_log_text::kNoDirectionColumn;
    if (!missing.empty())
        throw CsvHeadingsError(call_log_text::atLine(number, missing), number,
                               shownHeadings(best->header, csvLineFields(line, best->separator)));
    return best;
}

// Reads lines until the header, leaving in head what follows it.
FoundHeader findHeader(ByteSource& source, const CsvColumnChoice& choice, std::string& head,
                       std::uint64_t& line, bool& ended) {
    std::optional<NearHeader> near;
    std::optional<FoundHeader> found;
    std::vector<std::string> unknownHeadings;
    CsvHeaderLines lines =
        findCsvHeaderLine(source, kHeaderLines, [&](std::string_view text, std::uint64_t number) {
            found = headerIn(text, number, choice, near);
            // The line with the most headings the reader does not know,
            // should the user name the columns.
            if (!found)
                if (std::vector<std::string> headings = headingsIn(text);
                    headings.size() > unknownHeadings.size())
                    unknownHeadings = std::move(headings);
            return found.has_value();
        });
    head = std::move(lines.rest);
    line = lines.line;
    ended = lines.ended;
    if (found)
        return *found;
    line = std::max<std::uint64_t>(line, 1);
    if (near)
        throw CsvHeadingsError(
            call_log_text::atLine(near->line, missingHeadingsText(near->missing, near->headings)),
            near->line, near->headings);
    const std::vector<std::string> chosen = chosenNames(choice);
    const std::string why =
        chosen.empty() ? std::string(call_log_text::kNoHeader) : noChosenHeadingText(chosen);
    throw CsvHeadingsError(call_log_text::atLine(line, why), line, std::move(unknownHeadings));
}

} // namespace

std::uint64_t readCsvCallLog(ByteSource& source, const CsvColumnChoice& choice,
                             std::optional<DateOrder> dateOrder, CallLogBuilder& builder) {
    std::string head; // the lines before the header, then what follows it
    std::uint64_t line = 0;
    bool ended = false;
    const FoundHeader found = findHeader(source, choice, head, line, ended);
    CsvDateOrder entries(dateOrder, builder);
    CsvEntries rows(found.header, entries);
    CsvRecords records(found.separator, line + 1, rows);
    records.feed(head);
    head = std::string();
    while (!ended) {
        const std::string_view block = source.next();
        ended = block.empty();
        records.feed(block);
    }
    records.finish();
    entries.finish();
    return records.line();
}

} // namespace tariff
