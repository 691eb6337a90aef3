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

// What reading a tariff file gives.
struct TariffFileContents {
    std::vector<NamedTariff> tariffs; // in file order

    // What the reader had to mend or guess to read the file, each a Russian
    // sentence with its full stop and without the file's name. The command
    // line prints each on standard error after the file's name; the window
    // shows them.
    std::vector<std::string> notices;

    // The file holds something a comparison does not own and would not
    // write back (the calculator's own section, sections or keys that are
    // not a tariff's, lines that are not INI): saving a comparison over it
    // would lose them.
    bool hasForeignContent = false;
};

// The contents of an INI text. fileStem names the window's section.
TariffFileContents tariffFileContents(std::string_view bytes, std::string_view fileStem,
                                      char decimalSeparator);

// The file's name without folder and extension: "/a/tariff.INI" -> "tariff".
std::string tariffFileStem(const std::string& path);

// Throws FileError when the file cannot be read: 2 "File not found" when it
// does not exist, else the code its system error maps to (5 for a folder or
// a file without read permission).
TariffFileContents readTariffFile(const std::string& path, char decimalSeparator);

} // namespace tariff
