#include "core/results/report_writer.h"

#include "core/files/block_file.h"
#include "core/results/report_layout.h"
#include "core/text/windows1251.h"

namespace tariff {

// One byte per character, so the padding laid out in characters holds in
// bytes.
std::string reportBytes(const ResultTable& table) {
    return Windows1251().encode(reportLines(table, "\r\n"));
}

void writeReport(const ResultTable& table, const std::string& fileName) {
    // All texts are encoded before the file is touched, so a text the code
    // page cannot hold leaves an existing file as it was.
    const std::string bytes = reportBytes(table);
    BlockFile file(fileName);
    file.write(bytes);
    file.close();
}

} // namespace tariff
