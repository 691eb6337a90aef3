#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tariff {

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
