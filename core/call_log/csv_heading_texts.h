#pragma once

#include "core/call_log/csv_columns.h"

#include <string>
#include <vector>

namespace tariff {

// What the CSV reader says when the columns --columns names are not in the
// file. Headings are no one's number or name, so the file's own are shown
// to help the user name them; a data row never is.

// The names, as the user typed them, of the columns the user named.
std::vector<std::string> chosenNames(const CsvColumnChoice& choice);

// "нет столбца «Сек», названного в --columns; столбцы в строке заголовка:
// «Когда», «Сколько»", each heading cut to a readable length.
std::string missingHeadingsText(const std::vector<std::string>& missing,
                                const std::vector<std::string>& headings);

// When no line of the file names any column: the user's names.
std::string noChosenHeadingText(const std::vector<std::string>& chosen);

} // namespace tariff
