#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// One section of an INI text: its name (blanks around it removed) and its
// lines, from the "[name]" line up to the next section's.
struct IniSection {
    std::string_view name; // both into the bytes given to iniSections
    std::string_view text;
};

// What becomes of a later section whose name matches an earlier one
// (without regard to ASCII letter case).
enum class SameNameSections {
    // Left out, since every lookup of the settings file finds the first.
    firstOnly,
    // Kept: a tariff file's reader renames them rather than lose them.
    all,
};

// The sections of an INI text in file order. Lines and section headers are
// read as IniText reads them; a UTF-8 byte-order mark at the start is not
// part of the first line. Linear in the size of the text.
std::vector<IniSection> iniSections(std::string_view bytes,
                                    SameNameSections sameNames = SameNameSections::firstOnly);

} // namespace tariff
