#include "core/bill/bill_pdf.h"

#include "core/bill/bill_row_reader.h"
#include "core/bill/bill_texts.h"
#include "core/bill/pdf_lines.h"
#include "core/call_log/bill_columns.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

namespace tariff {

namespace {

// Poppler's complaints about a damaged file are not shown: the reader says
// what it found in its own words.
void quiet(const std::string&, void*) {}

std::vector<PdfWord> pageWords(const poppler::page& page) {
    std::vector<PdfWord> words;
    for (const poppler::text_box& box : page.text_list()) {
        const poppler::byte_array utf8 = box.text().to_utf8();
        if (utf8.empty())
            continue;
        const poppler::rectf at = box.bbox();
        words.push_back(
            {std::string(utf8.begin(), utf8.end()), at.left(), at.right(), at.top(), at.bottom()});
    }
    return words;
}

std::vector<std::string> texts(const PdfLine& cells) {
    std::vector<std::string> found;
    for (const PdfWord& cell : cells)
        found.push_back(cell.text);
    return found;
}

// A line that continues the headings above it: a few cells, each under one
// of theirs («(мин.:сек./Kb/шт.)» under «Длительность/Объем»), where a row
// of the detail fills most columns.
bool continuesHeadings(const PdfLine& headings, const PdfLine& next) {
    if (next.empty() || 2 * next.size() >= headings.size())
        return false;
    return std::all_of(next.begin(), next.end(), [&](const PdfWord& cell) {
        return std::any_of(headings.begin(), headings.end(), [&](const PdfWord& h) {
            return cell.left < h.right && h.left < cell.right;
        });
    });
}

// The header a line makes, with the next line when that continues its
// headings; how many lines it took.
std::optional<std::pair<PdfLine, std::size_t>> headerAt(const std::vector<PdfLine>& lines,
                                                        std::size_t i, BillHeader& header) {
    PdfLine cells = pdfCells(lines[i]);
    std::size_t taken = 1;
    if (i + 1 < lines.size()) {
        const PdfLine next = pdfCells(lines[i + 1]);
        if (continuesHeadings(cells, next)) {
            cells = joinedHeadingLines(cells, next);
            taken = 2;
        }
    }
    const auto found = billHeader(texts(cells));
    if (!found)
        return std::nullopt;
    header = *found;
    return std::pair(cells, taken);
}

BillSummary readDocument(std::unique_ptr<poppler::document> document, const BillOptions& options,
                         const BillRowSink& sink) {
    if (!document || document->is_locked())
        throw BillError(bill_text::at(0, 1, bill_text::kBrokenPdf));
    std::optional<BillRowReader> rows;
    PdfLine headings;
    bool anyText = false;
    const int pages = document->pages();
    for (int p = 0; p < pages; ++p) {
        const std::unique_ptr<poppler::page> page(document->create_page(p));
        if (!page)
            continue;
        const std::vector<PdfLine> lines = pdfLines(pageWords(*page));
        anyText = anyText || !lines.empty();
        const auto pageNumber = static_cast<std::uint32_t>(p + 1);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            BillHeader header;
            if (const auto found = headerAt(lines, i, header)) {
                // The first header, or a page's own: the columns stand anew.
                headings = found->first;
                if (!rows)
                    rows.emplace(header, options, sink);
                i += found->second - 1;
                continue;
            }
            if (rows)
                rows->row(pageNumber, i + 1, cellsUnder(headings, lines[i]));
        }
    }
    if (!anyText)
        throw BillError(bill_text::at(1, 1, bill_text::kScan));
    if (!rows)
        throw BillError(bill_text::at(0, 1, bill_text::kNoHeader));
    return rows->finish();
}

} // namespace

BillSummary readPdfBill(const std::string& path, const BillOptions& options,
                        const BillRowSink& sink) {
    poppler::set_debug_error_function(&quiet, nullptr);
    return readDocument(std::unique_ptr<poppler::document>(poppler::document::load_from_file(path)),
                        options, sink);
}

BillSummary readPdfBillBytes(std::string_view bytes, const BillOptions& options,
                             const BillRowSink& sink) {
    poppler::set_debug_error_function(&quiet, nullptr);
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw BillError(bill_text::at(0, 1, bill_text::kBrokenPdf));
    return readDocument(std::unique_ptr<poppler::document>(poppler::document::load_from_raw_data(
                            bytes.data(), static_cast<int>(bytes.size()))),
                        options, sink);
}

} // namespace tariff
