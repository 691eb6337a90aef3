#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// One section of an INI text: its name (blanks around it removed) and its
// lines, from the "[name]" line up to the next section's.
struct IniSection {
    std::string name;
    std::string_view text; // into the bytes given to iniSections
};

// The sections of an INI text in file order, each name once: a later
// section whose name matches an earlier one (without regard to ASCII letter
// case) is left out, since every lookup finds the first. Lines and section
// headers are read as IniText reads them; a UTF-8 byte-order mark at the
// start is not part of the first line.
std::vector<IniSection> iniSections(std::string_view bytes);

} // namespace tariff
