#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tariff {

// Whole-file access for the settings file. Both follow symbolic links to the
// file behind them, except a link that the system's protected_symlinks rule
// forbids (one planted in a shared sticky folder by another user) and a
// chain of more than 40 links (a loop): the file then counts as unreadable
// and unwritable, and nothing is changed.

// The file's bytes, or nothing when it cannot be opened or read or is not a
// regular file.
std::optional<std::string> readFileContents(const std::string& path);

// Replaces the file's contents. Normally atomically: a temporary file beside
// the target is written, flushed to disk, given the old file's permission
// bits and owner, and renamed over it, so a reader (or a crash) sees either
// the old or the new contents, never a mix. Where a new file would lose what
// the old one has (a second name, extended attributes or ACLs) or the folder
// takes no new file while the file itself may be written, the file is
// written in place and flushed to disk instead, its space reserved first. A
// save that succeeds removes the temporary files that earlier saves of the
// file, killed part-way, left beside it.
//
// Returns false, with the file and its folder as they were, when the file
// cannot be written, or does not exist and its folder is not writable; an
// existing file or folder with no write permission bit at all counts as
// read-only even for the superuser.
bool replaceFileContents(const std::string& path, std::string_view bytes);

// Removes the temporary files that a save killed part-way left beside the
// file (see TemporaryTwin::removeLeftovers).
void removeLeftoverTemporaries(const std::string& path);

} // namespace tariff
