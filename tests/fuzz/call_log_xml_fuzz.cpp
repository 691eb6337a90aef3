// Android backup XML from outside: any bytes, with surrogate references
// and long markup anywhere (see call_log_check.h).

#include "core/call_log/call_log_xml.h"

#include "tests/fuzz/call_log_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Bit 6 of the first byte: markup longer than 64 bytes is too long, so
    // that inputs of a few kilobytes reach the reading past long markup.
    const std::size_t longest = size > 0 && (data[0] & 0x40) != 0 ? 64 : std::size_t{1} << 20;
    tariff::fuzz::checkImporter(
        data, size, [longest](tariff::ByteSource& source, tariff::CallLogBuilder& builder) {
            return tariff::readXmlCallLog(source, builder, longest);
        });
    return 0;
}
