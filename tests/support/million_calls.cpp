#include "tests/support/million_calls.h"

#include "tests/support/temp_folder.h"

#include <cstdio>
#include <string>

namespace tariff::test {

void writeMillionCalls(const std::filesystem::path& file) {
    constexpr int kCalls = 1000000;
    constexpr int kPerDay = 1000;
    constexpr long long kFirst = 1788242400000; // 2026-09-01T06:00:00Z
    std::string xml = "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<calls>\n";
    xml.reserve(std::size_t{80} * kCalls + 64);
    char line[128];
    for (int i = 0; i < kCalls; ++i) {
        const bool incoming = i % 2 == 0;
        const long long date = kFirst + 86400000LL * (i / kPerDay) + 1800LL * (i % kPerDay);
        const int length = std::snprintf(
            line, sizeof line,
            "<call number=\"+7900%07d\" duration=\"%d\" date=\"%lld\" type=\"%d\" />\n",
            1000000 + i % 5000, incoming ? 72 : 36, date, incoming ? 1 : 2);
        xml.append(line, static_cast<std::size_t>(length));
    }
    xml += "</calls>\n";
    writeBytes(file, xml);
}

} // namespace tariff::test
