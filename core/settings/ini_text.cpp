#include "core/settings/ini_text.h"

#include <cstddef>

namespace tariff {

namespace {

constexpr std::size_t kNone = std::string::npos;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string_view trimIniBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool sameIniName(std::string_view a, std::string_view b) {
    a = trimIniBlanks(a);
    b = trimIniBlanks(b);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

void foldIniName(std::string_view name, std::string& out) {
    out.assign(trimIniBlanks(name));
    for (char& c : out)
        c = asciiLower(c);
}

std::string foldedIniName(std::string_view name) {
    std::string folded;
    foldIniName(name, folded);
    return folded;
}

std::size_t iniTextStart(std::string_view bytes) {
    return bytes.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
}

IniLine iniLineAt(std::string_view bytes, std::size_t begin) {
    std::size_t lf = bytes.find('\n', begin);
    std::size_t next = lf == kNone ? bytes.size() : lf + 1;
    std::size_t end = lf == kNone ? bytes.size() : lf;
    if (end > begin && bytes[end - 1] == '\r')
        --end;
    return {begin, end, next};
}

std::optional<std::string_view> iniSectionName(std::string_view line) {
    line = trimIniBlanks(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    std::size_t close = line.find(']');
    if (close == kNone)
        return std::nullopt;
    return trimIniBlanks(line.substr(1, close - 1));
}

IniText::IniText(std::string bytes) : m_bytes(std::move(bytes)), m_start(iniTextStart(m_bytes)) {}

// Where a key is, or where it would go.
struct IniText::Place {
    bool sectionFound = false;
    bool keyFound = false;
    IniLine keyLine{};
    std::size_t equalsAt = 0;
    IniLine lastFilledLine{}; // of the section: where a missing key goes after
};

IniText::Place IniText::find(std::string_view section, std::string_view key) const {
    Place place;
    bool inSection = false;
    for (std::size_t pos = m_start; pos < m_bytes.size();) {
        IniLine line = iniLineAt(m_bytes, pos);
        pos = line.next;
        std::string_view text(m_bytes.data() + line.begin, line.end - line.begin);
        if (std::optional<std::string_view> name = iniSectionName(text)) {
            if (inSection)
                break; // only the first section of that name counts
            inSection = sameIniName(*name, section);
            if (inSection) {
                place.sectionFound = true;
                place.lastFilledLine = line;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (!trimIniBlanks(text).empty())
            place.lastFilledLine = line;
        std::size_t equals = text.find('=');
        if (equals != kNone && sameIniName(text.substr(0, equals), key)) {
            place.keyFound = true;
            place.keyLine = line;
            place.equalsAt = line.begin + equals;
            break;
        }
    }
    return place;
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const {
    Place place = find(section, key);
    if (!place.keyFound)
        return std::nullopt;
    std::size_t from = place.equalsAt + 1;
    return std::string(
        trimIniBlanks(std::string_view(m_bytes.data() + from, place.keyLine.end - from)));
}

std::string IniText::lineEnding() const {
    std::size_t lf = m_bytes.find('\n');
    return lf != kNone && lf > 0 && m_bytes[lf - 1] == '\r' ? "\r\n" : "\n";
}

void IniText::setValue(std::string_view section, std::string_view key, std::string_view value) {
    Place place = find(section, key);
    if (place.keyFound) {
        std::size_t from = place.equalsAt + 1;
        m_bytes.replace(from, place.keyLine.end - from, value);
        return;
    }
    const std::string eol = lineEnding();
    std::string keyLine = std::string(key) + "=" + std::string(value);
    // Appended piece by piece: g++ 12 at -O3 sees a false overlap in
    // "[" + std::string(section) and warns (-Wrestrict).
    std::string newSection;
    newSection.append("[").append(section).append("]").append(eol).append(keyLine);

    // The text to insert at `at`, knowing whether a line ending stands right
    // before it. A last line without LF stays without one: the new line is
    // put after it and the file still ends without a line ending.
    auto insertLines = [&](std::size_t at, const std::string& lines) {
        bool afterLf = at == m_start || m_bytes[at - 1] == '\n';
        if (afterLf) {
            m_bytes.insert(at, lines + eol);
        } else {
            // A lone CR at the very end only lacks its LF.
            m_bytes.insert(at, (m_bytes[at - 1] == '\r' ? std::string("\n") : eol) + lines);
        }
    };
    if (place.sectionFound)
        insertLines(place.lastFilledLine.next, keyLine);
    else
        insertLines(m_bytes.size(), newSection);
}

} // namespace tariff
