// CSV bills from outside: any bytes, any encoding, any separator; reading
// in small blocks gives what one block gives (see bill_check.h).

#include "core/bill/bill_csv.h"
#include "core/call_log/byte_source.h"

#include "tests/fuzz/bill_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::size_t blockSize = 1 + data[0] % 16;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto read = [&](std::size_t block) {
        return tariff::fuzz::billText([&](const tariff::BillOptions& options, const auto& sink) {
            tariff::MemoryBytes source(bytes, block);
            return tariff::readCsvBill(source, options, sink);
        });
    };
    const std::string whole = read(65536);
    const std::string blocks = read(blockSize);
    tariff::fuzz::require(whole == blocks, "blocks change nothing",
                          whole + "\n--- in small blocks:\n" + blocks);
    return 0;
}
