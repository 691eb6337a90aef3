#include "core/bill/bill_xlsx.h"

#include "core/bill/bill_row_reader.h"
#include "core/bill/bill_texts.h"
#include "core/bill/excel_date.h"
#include "core/bill/xlsx_archive.h"
#include "core/bill/xlsx_book.h"
#include "core/bill/xlsx_cells.h"
#include "core/call_log/bill_columns.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace tariff {

namespace {

constexpr std::uint64_t kHeaderRows = 30;

bool isColumn(const BillHeader& header, std::size_t at, BillColumn column) {
    return header[column] == at;
}

// A plain number as Excel shows it: 15 significant digits, so that a
// charge stored as 3.9999999999999996 reads 4.
std::string shownNumber(const std::string& text) {
    // Fifteen characters hold fifteen digits at most: shown as written.
    if (text.size() <= 15 && text.find_first_of("eE") == std::string::npos)
        return text;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value))
        return text;
    char shown[40];
    std::snprintf(shown, sizeof shown, "%.15g", value);
    return shown;
}

// A number cell as the row reader reads the column's texts.
std::string numberText(const XlsxCell& cell, const BillHeader& header, std::size_t at,
                       bool date1904) {
    const bool start = isColumn(header, at, BillColumn::Start);
    if (start || isColumn(header, at, BillColumn::Date)) {
        const auto seconds = excelSerialSeconds(cell.text, date1904);
        if (!seconds)
            return cell.text;
        const bool dateOnly = !start && *seconds % 86400 == 0;
        return localDateText(*seconds, dateOnly);
    }
    if (isColumn(header, at, BillColumn::Time)) {
        const auto seconds = excelSerialSeconds(cell.text, date1904);
        if (seconds && std::strtod(cell.text.c_str(), nullptr) >= 1)
            return localDateText(*seconds, false).substr(11);
        return excelClockText(cell.text).value_or(cell.text);
    }
    if (isColumn(header, at, BillColumn::Quantity) && cell.format == XlsxNumberFormat::Time)
        return excelClockText(cell.text).value_or(cell.text);
    return shownNumber(cell.text);
}

} // namespace

BillSummary readXlsxBill(const XlsxArchive& archive, const BillOptions& options,
                         const BillRowSink& sink) {
    const XlsxBook book = xlsxBook(archive);
    XlsxSharedStrings strings;
    strings.read(archive, book.sharedStrings);
    XlsxStyles styles;
    styles.read(archive, book.styles);

    std::optional<BillHeader> header;
    std::optional<BillRowReader> rows;
    std::vector<std::string> texts;
    std::uint64_t seen = 0;
    std::uint64_t lastRow = 0;
    XlsxSheet::read(archive, book.sheet, strings, styles,
                    [&](std::uint64_t row, std::span<const XlsxCell> cells) {
                        lastRow = row;
                        texts.resize(cells.size());
                        for (std::size_t i = 0; i < cells.size(); ++i)
                            texts[i] = rows && cells[i].type == XlsxCell::Type::Number
                                           ? numberText(cells[i], *header, i, book.date1904)
                                           : cells[i].text;
                        if (rows)
                            return rows->row(0, row, texts);
                        if (++seen > kHeaderRows)
                            return;
                        header = billHeader(texts);
                        if (header)
                            rows.emplace(*header, options, sink);
                    });
    if (!rows)
        throw BillError(bill_text::at(0, std::max<std::uint64_t>(std::min(lastRow, kHeaderRows), 1),
                                      bill_text::kNoHeader));
    return rows->finish();
}

} // namespace tariff
