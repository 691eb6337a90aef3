/*
 * Joins the cells row by row; the tab goes before each column but the first, so it only ever
 * separates cells.
 */
#include "core/results/tab_separated.h"

namespace tariff {

std::string tabSeparatedText(const ResultTable& table) {
    std::string text;
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            if (column > 0)
                text += '\t';
            text += table.cell(column, row);
        }
        text += '\n';
    }
    return text;
}

} // namespace tariff
