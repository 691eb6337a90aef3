// XLSX bills from outside: any bytes as a ZIP archive of a workbook
// (libzip, then expat on its parts; see bill_check.h).

#include "core/bill/bill_xlsx.h"
#include "core/bill/xlsx_archive.h"

#include "tests/fuzz/bill_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tariff::fuzz::billText([&](const tariff::BillOptions& options, const auto& sink) {
        return tariff::readXlsxBill(tariff::XlsxArchive::fromBytes(bytes), options, sink);
    });
    return 0;
}
