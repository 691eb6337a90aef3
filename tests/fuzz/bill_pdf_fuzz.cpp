// PDF bills from outside: any bytes to poppler, its text layer to the
// reader of lines and columns (see bill_check.h).

#include "core/bill/bill_pdf.h"

#include "tests/fuzz/bill_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tariff::fuzz::billText([&](const tariff::BillOptions& options, const auto& sink) {
        return tariff::readPdfBillBytes(bytes, options, sink);
    });
    return 0;
}
