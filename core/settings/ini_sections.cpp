/*
 * Cuts an INI text into sections in one pass: a header line closes the section before it and, if
 * kept, opens its own. Lines before the first header belong to no section.
 */
#include "core/settings/ini_sections.h"

#include "core/settings/ini_text.h"

#include <unordered_set>

namespace tariff {

std::vector<IniSection> iniSections(std::string_view bytes, SameNameSections sameNames) {
    std::vector<IniSection> sections;
    std::unordered_set<std::string> seen; // folded names, for firstOnly
    bool keeping = false;                 // the current section is returned
    std::size_t sectionStart = 0;
    // Has to run before keeping and sectionStart change, as both still describe the section being
    // closed.
    auto finish = [&](std::size_t end) {
        if (keeping)
            sections.back().text = bytes.substr(sectionStart, end - sectionStart);
    };
    for (std::size_t pos = iniTextStart(bytes); pos < bytes.size();) {
        const IniLine line = iniLineAt(bytes, pos);
        const std::string_view text = bytes.substr(line.begin, line.end - line.begin);
        if (std::optional<std::string_view> name = iniSectionName(text)) {
            finish(pos);
            // With firstOnly a repeated name turns keeping off, so its lines are dropped rather
            // than added to the section before.
            keeping =
                sameNames == SameNameSections::all || seen.insert(foldedIniName(*name)).second;
            if (keeping) {
                sections.push_back({*name, {}});
                sectionStart = pos;
            }
        }
        pos = line.next;
    }
    finish(bytes.size());
    return sections;
}

} // namespace tariff
