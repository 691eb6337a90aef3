/*
 * Joins the cells row by row into one string, padding each through rightAligned; a cell longer
 * than 11 characters stays whole and shifts the rest of its row.
 */
#include "core/results/report_layout.h"

#include "core/results/text_columns.h"

namespace tariff {

namespace {

constexpr std::size_t kCellWidth = 11;

} // namespace

std::string reportLines(const ResultTable& table, std::string_view lineEnd) {
    std::string text;
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            text += rightAligned(table.cell(column, row), kCellWidth);
            text += ' ';
        }
        text += lineEnd;
    }
    return text;
}

} // namespace tariff
