#pragma once

#include "core/tariff/named_tariff.h"

#include <optional>
#include <string>
#include <vector>

namespace tariff {

// The tariffs of all the files in order, a file given twice (by any name)
// read once; what a reader mended is told after each file's name. Nothing
// once a file could not be read or held no tariff: the error is told.
std::optional<std::vector<NamedTariff>> readTariffFiles(const std::vector<std::string>& paths,
                                                        char decimalSeparator);

} // namespace tariff
