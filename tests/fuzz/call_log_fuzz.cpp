// Any file opened as a call log: its encoding (UTF-16, a declared code
// page), its kind and blank space before it told from its start, then read
// by the importer of its format (see call_log_check.h).

#include "core/call_log/call_log.h"

#include "tests/fuzz/call_log_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tariff::fuzz::checkReading(
        data, size,
        [](std::string_view bytes, std::size_t blockSize, const tariff::CallLogOptions& options) {
            return tariff::fuzz::logText(
                [&] { return tariff::readCallLogBytes(bytes, options, blockSize); });
        });
    return 0;
}
