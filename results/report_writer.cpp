#include "results/report_writer.h"

#include "results/block_file.h"
#include "results/report_layout.h"
#include "results/windows1251.h"

namespace tariff {

void writeReport(const ResultTable& table, const std::string& fileName) {
    // All texts are encoded before the file is touched, so a text the code
    // page cannot hold leaves an existing file as it was. One byte per
    // character, so the padding laid out in characters holds in bytes.
    const std::string bytes = Windows1251().encode(reportLines(table, "\r\n"));
    BlockFile file(fileName);
    file.write(bytes);
    file.close();
}

} // namespace tariff
