#include "results/report_writer.h"

#include "results/block_file.h"
#include "results/windows1251.h"

namespace tariff {

namespace {

constexpr std::size_t kCellWidth = 11;

// All texts are encoded before the file is touched, so a text the code page
// cannot hold leaves an existing file as it was. One byte per character, so
// the byte count is the character count the padding goes by.
std::string reportBytes(const ResultTable& table) {
    Windows1251 encoder;
    std::string bytes;
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            const std::string text = encoder.encode(table.cell(column, row));
            if (text.size() < kCellWidth)
                bytes.append(kCellWidth - text.size(), ' ');
            bytes += text;
            bytes += ' ';
        }
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

void writeReport(const ResultTable& table, const std::string& fileName) {
    const std::string bytes = reportBytes(table);
    BlockFile file(fileName);
    file.write(bytes);
    file.close();
}

} // namespace tariff
