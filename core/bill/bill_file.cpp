#include "core/bill/bill_file.h"

#include "core/bill/bill_csv.h"
#include "core/bill/bill_format.h"
#include "core/bill/bill_pdf.h"
#include "core/bill/bill_texts.h"
#include "core/bill/bill_xlsx.h"
#include "core/bill/xlsx_archive.h"
#include "core/call_log/byte_source.h"
#include "core/files/file_error.h"
#include "core/files/readable_file.h"

namespace tariff {

namespace {

constexpr std::size_t kHeadSize = 4096;

ReadableFile& opened(ReadableFile& file) {
    if (file.error() != 0)
        throw FileError(FileError::codeForReading(file.error()));
    return file;
}

std::string headOf(ReadableFile& file) {
    std::string head(kHeadSize, '\0');
    std::size_t filled = 0;
    while (filled < head.size()) {
        const std::size_t got = opened(file).read(head.data() + filled, head.size() - filled);
        if (got == 0)
            break;
        filled += got;
    }
    opened(file);
    head.resize(filled);
    return head;
}

[[noreturn]] void refuseXls() {
    throw BillError(bill_text::at(0, 1, bill_text::kXls));
}

} // namespace

BillSummary readBill(const std::string& path, const BillOptions& options, const BillRowSink& sink) {
    // poppler and libzip open files by name: they get the name of the file
    // checked and opened here, so a link or a pipe put in its place since
    // is never read.
    ReadableFile checked(path);
    switch (billFormatOf(headOf(checked))) {
    case BillFormat::Pdf:
        return readPdfBill(checked.openedPath(), options, sink);
    case BillFormat::Xlsx:
        return readXlsxBill(XlsxArchive(checked.openedPath()), options, sink);
    case BillFormat::Xls:
        refuseXls();
    case BillFormat::Csv:
        break;
    }
    ReadableFile file(path);
    FileBytes bytes(opened(file));
    return readCsvBill(bytes, options, sink);
}

BillSummary readBillBytes(std::string_view bytes, const BillOptions& options,
                          const BillRowSink& sink, std::size_t blockSize) {
    switch (billFormatOf(bytes.substr(0, kHeadSize))) {
    case BillFormat::Pdf:
        return readPdfBillBytes(bytes, options, sink);
    case BillFormat::Xlsx:
        return readXlsxBill(XlsxArchive::fromBytes(bytes), options, sink);
    case BillFormat::Xls:
        refuseXls();
    case BillFormat::Csv:
        break;
    }
    MemoryBytes source(bytes, blockSize);
    return readCsvBill(source, options, sink);
}

} // namespace tariff
