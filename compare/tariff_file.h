#pragma once

#include "compare/compared_tariff.h"

#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// Tariff files: INI files in the settings file's dialect. A section holding
// any of the 13 "<Field>_Value" keys is a tariff named after the section; the
// window's own section is named after the file instead, so the window's
// settings file is a one-tariff file as it is. Values are read as the window
// restores and then reads them (storedFieldValue): a missing or
// unconvertible value is 0.

// The tariffs of an INI text in file order. fileStem names the window's
// section.
std::vector<NamedTariff> tariffsInIniText(std::string_view bytes, std::string_view fileStem,
                                          char decimalSeparator);

// The file's name without folder and extension: "/a/tariff.INI" -> "tariff".
std::string tariffFileStem(const std::string& path);

// Throws FileError when the file cannot be read: 2 "File not found" when it
// does not exist, else the code its system error maps to (5 for a folder or
// a file without read permission).
std::vector<NamedTariff> readTariffFile(const std::string& path, char decimalSeparator);

} // namespace tariff
