// CSV call logs and bills from outside: any bytes, any encoding, either
// separator (see call_log_check.h).

#include "core/call_log/call_log_csv.h"
#include "core/call_log/csv_columns.h"

#include "tests/fuzz/call_log_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tariff::CsvColumnChoice choice;
    tariff::fuzz::checkImporter(
        data, size, [&](tariff::ByteSource& source, tariff::CallLogBuilder& builder) {
            return tariff::readCsvCallLog(source, choice, std::nullopt, builder);
        });
    return 0;
}
