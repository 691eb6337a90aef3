#pragma once

#include "core/files/file_identity.h"

#include <optional>
#include <string>
#include <string_view>

namespace tariff {

// Whole-file access for the settings file. Both follow symbolic links to the
// file behind them, except a link that the system's protected_symlinks rule
// forbids (one planted in a shared sticky folder by another user) and a
// chain of more than 40 links (a loop): the file then counts as unreadable
// and unwritable, and nothing is changed.

// A whole file, or why it could not be read.
struct WholeFile {
    std::string bytes;
    // 0, or the errno that stopped the read: ENOENT for a missing file,
    // EISDIR for a folder, EACCES for a link refused as above and for any
    // other file that is not regular (a named pipe nobody writes would hold
    // the read, a device such as /dev/zero would never end), ELOOP for too
    // many links, else what the system gave.
    int error = 0;
    // Of the file read.
    FileIdentity identity;
};

// Reads a regular file whole, into memory. Never blocks on the open.
WholeFile readWholeFile(const std::string& path);

// The file's bytes, or nothing when readWholeFile gives an error.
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

// Throws Error "Unable to write to <file name without folder>", what every
// refused save of a file shows.
[[noreturn]] void throwUnableToWrite(const std::string& path);

// Removes the temporary files that a save killed part-way left beside the
// file (see TemporaryTwin::removeLeftovers).
void removeLeftoverTemporaries(const std::string& path);

} // namespace tariff
