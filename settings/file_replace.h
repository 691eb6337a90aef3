#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tariff {

// Whole-file access for the settings file. Both follow a symbolic link to
// its target.

// The file's bytes, or nothing when it cannot be opened or read or is not a
// regular file.
std::optional<std::string> readFileContents(const std::string& path);

// Replaces the file's contents atomically: a temporary file beside the
// target is written, flushed to disk, given the old file's permission bits
// and owner, and renamed over it, so a reader (or a crash) sees either the
// old or the new contents, never a mix. Returns false, with the file and its
// folder as they were, when the file or the folder is not writable; an
// existing file or folder with no write permission bit at all counts as
// read-only even for the superuser.
bool replaceFileContents(const std::string& path, std::string_view bytes);

} // namespace tariff
