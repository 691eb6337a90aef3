#pragma once

#include "core/settings/ini_text.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tariff {

// The most characters of a value read back: the classic profile functions
// read into a buffer of 1024 characters. The rest of a longer value is lost.
inline constexpr std::size_t kMaxStoredValueLength = 1023;

// One key of a section and the value to write under it.
struct ProfileEntry {
    std::string key;
    std::string value;
};

// An INI file read and written by name for each call, with the semantics of
// the classic profile functions: section and key names match without regard
// to letter case; a write changes only the one value (or appends the key at
// the end of its section, or the section at the end of the file) and leaves
// every other byte as it was; the file is replaced atomically. A symbolic
// link is followed: its target is read and replaced, the link stays.
class ProfileFile {
public:
    explicit ProfileFile(std::string path) : m_path(std::move(path)) {}

    const std::string& path() const { return m_path; }

    // The file as read once, to look up many keys without reading it again.
    // Temporary files of earlier saves killed part-way are removed first.
    class Contents {
    public:
        // The key's value (surrounding blanks removed, then its first 1023
        // characters), or defaultValue when the file, the section or the key
        // is missing.
        std::string readString(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const;

    private:
        friend class ProfileFile;
        explicit Contents(std::optional<IniText> text) : m_text(std::move(text)) {}
        std::optional<IniText> m_text; // none: the file could not be read
    };

    Contents contents() const;

    // contents().readString(...), without the clean-up: the file is read for
    // this one key.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;

    // Throws Error "Unable to write to <file name without folder>" when the
    // file or its folder is not writable; the file is then unchanged.
    void writeString(std::string_view section, std::string_view key, std::string_view value) const;

    // The same as one writeString per entry, in order, but the file is read
    // and replaced once: all entries are written, or on that error none.
    void writeStrings(std::string_view section, std::span<const ProfileEntry> entries) const;

private:
    std::string m_path;
};

} // namespace tariff
