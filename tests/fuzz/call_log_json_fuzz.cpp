// JSON call-log exports from outside: any bytes (see call_log_check.h).

#include "core/call_log/call_log_json.h"

#include "tests/fuzz/call_log_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tariff::fuzz::checkImporter(data, size,
                                [](tariff::ByteSource& source, tariff::CallLogBuilder& builder) {
                                    return tariff::readJsonCallLog(source, builder);
                                });
    return 0;
}
