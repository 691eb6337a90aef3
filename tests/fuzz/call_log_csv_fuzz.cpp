// CSV call logs and bills from outside: any bytes, any encoding, either
// separator, any order of day and month (see call_log_check.h).

#include "core/call_log/call_log_csv.h"
#include "core/call_log/csv_columns.h"

#include "tests/fuzz/call_log_check.h"

#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tariff::CsvColumnChoice choice;
    // Bits 4 and 5 of the first byte, which checkImporter leaves alone: no
    // order given, or one of the three.
    std::optional<tariff::DateOrder> order;
    if (size > 0 && (data[0] & 0x30) != 0)
        order = static_cast<tariff::DateOrder>(((data[0] >> 4) & 3) - 1);
    tariff::fuzz::checkImporter(data, size,
                                [&](tariff::ByteSource& source, tariff::CallLogBuilder& builder) {
                                    return tariff::readCsvCallLog(source, choice, order, builder);
                                });
    return 0;
}
