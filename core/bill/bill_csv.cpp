#include "core/bill/bill_csv.h"

#include "core/bill/bill_format.h"
#include "core/bill/bill_row_reader.h"
#include "core/bill/bill_texts.h"
#include "core/call_log/bill_columns.h"
#include "core/call_log/byte_source.h"
#include "core/call_log/csv_header_lines.h"
#include "core/call_log/csv_records.h"
#include "core/call_log/log_start.h"
#include "core/text/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace tariff {

namespace {

// UTF-8 as isUtf8 finds it, its ASCII runs passed over eight bytes at a
// time and two-byte characters (Cyrillic) read here: most fields are made
// of these, and what follows either starts on a character of its own.
bool isUtf8Field(std::string_view field) {
    const auto* p = reinterpret_cast<const unsigned char*>(field.data());
    const std::size_t n = field.size();
    std::size_t at = 0;
    for (std::uint64_t word; at + 8 <= n; at += 8) {
        std::memcpy(&word, p + at, 8);
        if ((word & 0x8080808080808080u) != 0)
            break;
    }
    while (at < n) {
        if (p[at] < 0x80)
            ++at;
        else if (p[at] >= 0xC2 && p[at] <= 0xDF && at + 1 < n && (p[at + 1] & 0xC0) == 0x80)
            at += 2;
        else
            return isUtf8(field.substr(at));
    }
    return true;
}

// The records after the header, as UTF-8 cells.
class CsvBillRows : public CsvRecords::Reader {
public:
    CsvBillRows(BillRowReader& rows, const BillHeader& header) : m_rows(rows) {
        for (const auto& at : header.at) {
            if (!at)
                continue;
            if (m_used.size() <= *at)
                m_used.resize(*at + 1);
            m_used[*at] = true;
        }
    }

    void record(std::uint64_t line, std::span<const std::string> fields) override {
        // Most rows are UTF-8 as they are: read without a copy.
        if (std::all_of(fields.begin(), fields.end(),
                        [](const std::string& f) { return isUtf8Field(f); }))
            return m_rows.row(0, line, fields);
        // Only the header's columns are read; the others stay empty.
        m_cells.resize(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i < m_used.size() && m_used[i])
                csvFieldTextInto(fields[i], m_cells[i]);
            else
                m_cells[i].clear();
        }
        m_rows.row(0, line, m_cells);
    }
    void broken(std::uint64_t line, std::string_view why) override {
        m_rows.unreadable(0, line, why);
    }

private:
    BillRowReader& m_rows;
    std::vector<std::string> m_cells;
    std::vector<bool> m_used;
};

} // namespace

BillSummary readCsvBill(ByteSource& source, const BillOptions& options, const BillRowSink& sink) {
    LogStart start(source);
    ByteSource& text = start.text();
    std::optional<CsvBillHeader> found;
    CsvHeaderLines lines =
        findCsvHeaderLine(text, kCsvBillHeaderLines, [&](std::string_view line, auto) {
            found = csvBillHeader(line);
            return found.has_value();
        });
    if (!found)
        throw BillError(
            bill_text::at(0, std::max<std::uint64_t>(lines.line, 1), bill_text::kNoHeader));
    BillRowReader rows(found->header, options, sink);
    CsvBillRows reader(rows, found->header);
    CsvRecords records(found->separator, lines.line + 1, reader);
    records.feed(lines.rest);
    lines.rest = std::string();
    bool ended = lines.ended;
    while (!ended) {
        const std::string_view block = text.next();
        ended = block.empty();
        records.feed(block);
    }
    records.finish();
    return rows.finish();
}

} // namespace tariff
