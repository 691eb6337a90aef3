/*
 * Looks up and changes single values of an INI file, reading the file again for each call; only
 * Contents holds on to a parsed text. A write loads the file into an IniText, makes its changes in
 * memory and replaces the file in one step at the end.
 */
#include "core/settings/profile_file.h"

#include "core/files/file_replace.h"
#include "core/settings/ini_text.h"

namespace tariff {

namespace {

std::optional<IniText> readText(const std::string& path) {
    std::optional<IniText> text;
    if (std::optional<std::string> bytes = readFileContents(path))
        text.emplace(std::move(*bytes));
    return text;
}

} // namespace

ProfileFile::Contents ProfileFile::contents() const {
    // The restore at start-up reads through here: the time to clear what a
    // save killed part-way left behind.
    removeLeftoverTemporaries(m_path);
    return Contents(readText(m_path));
}

std::string ProfileFile::readString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
    return Contents(readText(m_path)).readString(section, key, defaultValue);
}

std::string ProfileFile::Contents::readString(std::string_view section, std::string_view key,
                                              std::string_view defaultValue) const {
    std::optional<std::string> value;
    if (m_text)
        value = m_text->value(section, key);
    std::string result = value ? std::move(*value) : std::string(defaultValue);
    // The limit counts bytes and is applied last, so a long defaultValue is cut as well.
    if (result.size() > kMaxStoredValueLength)
        result.resize(kMaxStoredValueLength);
    return result;
}

void ProfileFile::writeString(std::string_view section, std::string_view key,
                              std::string_view value) const {
    const ProfileEntry entry{std::string(key), std::string(value)};
    // The span points at the local entry, which lives until writeStrings returns.
    writeStrings(section, std::span(&entry, 1));
}

void ProfileFile::writeStrings(std::string_view section,
                               std::span<const ProfileEntry> entries) const {
    // With nothing to write, the file is not even replaced by an identical copy.
    if (entries.empty())
        return;
    IniText text(readFileContents(m_path).value_or(std::string()));
    // The entries change the same text in turn, so of two with the same key the later one wins.
    for (const ProfileEntry& entry : entries)
        text.setValue(section, entry.key, entry.value);
    if (!replaceFileContents(m_path, text.bytes()))
        throwUnableToWrite(m_path);
}

} // namespace tariff
