#include "settings/ini_sections.h"

#include "settings/ini_text.h"

#include <algorithm>

namespace tariff {

std::vector<IniSection> iniSections(std::string_view bytes) {
    std::vector<IniSection> sections;
    bool keeping = false; // the current section is the first of its name
    std::size_t sectionStart = 0;
    auto finish = [&](std::size_t end) {
        if (keeping)
            sections.back().text = bytes.substr(sectionStart, end - sectionStart);
    };
    for (std::size_t pos = iniTextStart(bytes); pos < bytes.size();) {
        const IniLine line = iniLineAt(bytes, pos);
        const std::string_view text = bytes.substr(line.begin, line.end - line.begin);
        if (std::optional<std::string_view> name = iniSectionName(text)) {
            finish(pos);
            keeping = std::ranges::none_of(
                sections, [&](const IniSection& s) { return sameIniName(s.name, *name); });
            if (keeping) {
                sections.push_back({std::string(*name), {}});
                sectionStart = pos;
            }
        }
        pos = line.next;
    }
    finish(bytes.size());
    return sections;
}

} // namespace tariff
