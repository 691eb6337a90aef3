#include "settings/ini_sections.h"

#include <algorithm>

namespace tariff {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

// "[name]" after optional blanks; anything after the first "]" is ignored.
bool isSectionHeader(std::string_view line, std::string_view* name) {
    line = trimBlanks(line);
    if (line.empty() || line.front() != '[')
        return false;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos)
        return false;
    *name = trimBlanks(line.substr(1, close - 1));
    return true;
}

} // namespace

std::vector<IniSection> iniSections(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    std::vector<IniSection> sections;
    bool keeping = false; // the current section is the first of its name
    const char* sectionStart = nullptr;
    auto finish = [&](const char* end) {
        if (keeping)
            sections.back().text = std::string_view(sectionStart, end - sectionStart);
    };
    for (std::size_t pos = 0; pos < bytes.size();) {
        // A line runs to LF; a CR before it belongs to the line ending.
        const std::size_t lf = bytes.find('\n', pos);
        const std::size_t next = lf == std::string_view::npos ? bytes.size() : lf + 1;
        std::string_view line = bytes.substr(pos, (lf == std::string_view::npos ? next : lf) - pos);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        std::string_view name;
        if (isSectionHeader(line, &name)) {
            finish(bytes.data() + pos);
            keeping = std::ranges::none_of(
                sections, [&](const IniSection& s) { return sameName(s.name, name); });
            if (keeping) {
                sections.push_back({std::string(name), {}});
                sectionStart = bytes.data() + pos;
            }
        }
        pos = next;
    }
    finish(bytes.data() + bytes.size());
    return sections;
}

} // namespace tariff
