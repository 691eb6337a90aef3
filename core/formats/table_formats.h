#pragma once

#include "core/results/result_table.h"

#include <optional>
#include <string>

namespace tariff {

// One tariff's table written out whole (it is small).

// The report's layout (each cell right-aligned in 11 characters and a
// space) in UTF-8, lines ending in LF.
std::string tableText(const ResultTable& table);

// RFC 4180: "minutes,usd,rub", then one record of cell texts per level.
std::string tableCsv(const ResultTable& table);

// {"name", "levels", "usd", "rub", "error"}: the cell texts ("" for rows a
// failure left), the error's message or null.
std::string tableJson(const std::string& name, const ResultTable& table,
                      const std::optional<std::string>& error);

} // namespace tariff
