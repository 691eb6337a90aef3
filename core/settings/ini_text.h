#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tariff {

// The reading rules of IniText, for other readers of the same files.

// Blanks (spaces and tabs) removed from both ends.
std::string_view trimIniBlanks(std::string_view s);

// Whether two names match: without regard to ASCII letter case or
// surrounding blanks.
bool sameIniName(std::string_view a, std::string_view b);

// The name as sameIniName compares it, for a hash of names: blanks around it
// removed, ASCII letters in lower case.
std::string foldedIniName(std::string_view name);
// The same into `out`, whose memory is reused.
void foldIniName(std::string_view name, std::string& out);

// Where the first line starts: after a UTF-8 byte-order mark, if any.
std::size_t iniTextStart(std::string_view bytes);

// One line: its text is [begin, end); the line ending (CR LF, LF, a lone CR
// at the end of the file, or nothing on the last line) runs up to next.
struct IniLine {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

// The line starting at `begin`.
IniLine iniLineAt(std::string_view bytes, std::size_t begin);

// For a "[name]" line (after optional blanks; anything after the first "]"
// ignored), the name with blanks around it removed; nothing for any other
// line.
std::optional<std::string_view> iniSectionName(std::string_view line);

// The bytes of an INI file with just enough structure to find one value and
// to change it without touching any other byte. Lines end at LF; a CR before
// it belongs to the line ending. A section runs from its "[name]" line to the
// next one; a key line is any line with "=" in it. Names match without regard
// to ASCII letter case or surrounding blanks, and the first match wins. A
// UTF-8 byte-order mark at the very start is no part of the first line and
// stays where it is.
class IniText {
public:
    explicit IniText(std::string bytes);

    const std::string& bytes() const { return m_bytes; }

    // The value with surrounding blanks removed, or nothing when the section
    // or the key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Replaces the text after "=" of an existing key; appends a missing key
    // after the last non-blank line of its section; appends a missing section
    // at the end. New lines take the file's line ending (LF when it has none).
    void setValue(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Place;
    Place find(std::string_view section, std::string_view key) const;
    std::string lineEnding() const;

    std::string m_bytes;
    std::size_t m_start = 0; // after the byte-order mark, if any
};

} // namespace tariff
