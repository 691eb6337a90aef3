#include "core/bill/bill_format.h"

#include "core/calc/error.h"
#include "core/call_log/byte_source.h"
#include "core/call_log/csv_header_lines.h"
#include "core/call_log/csv_records.h"
#include "core/call_log/log_start.h"

#include <array>

namespace tariff {

namespace {

constexpr std::array<char, 3> kSeparators = {';', ',', '\t'};

} // namespace

BillFormat billFormatOf(std::string_view head) {
    if (head.starts_with("%PDF"))
        return BillFormat::Pdf;
    if (head.starts_with("PK\x03\x04") || head.starts_with("PK\x05\x06"))
        return BillFormat::Xlsx;
    if (head.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return BillFormat::Xls;
    return BillFormat::Csv;
}

std::optional<CsvBillHeader> csvBillHeader(std::string_view line) {
    std::optional<CsvBillHeader> best;
    for (const char separator : kSeparators) {
        const auto header = billHeader(csvLineFields(line, separator));
        if (header && (!best || header->columns() > best->header.columns()))
            best = CsvBillHeader{*header, separator};
    }
    return best;
}

bool looksLikeBill(std::string_view head) {
    if (billFormatOf(head) != BillFormat::Csv)
        return true;
    try {
        MemoryBytes bytes(head, head.size());
        LogStart start(bytes);
        if (start.format() != LogFormat::Csv)
            return false;
        return findCsvHeaderLine(
                   start.text(), kCsvBillHeaderLines,
                   [](std::string_view line, auto) { return csvBillHeader(line).has_value(); })
            .found;
    } catch (const Error&) {
        return false; // empty, or plainly something else: no bill
    }
}

} // namespace tariff
