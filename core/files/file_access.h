#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace tariff {

// Small file checks shared by the report and the settings file.

// No write permission bit at all: read-only, as the Windows read-only
// attribute is, even for the superuser.
bool hasNoWriteBit(mode_t mode);

// Whether a new file may be made in folder: a write permission bit is set
// and the system grants us write access.
bool folderTakesNewFiles(const std::string& folder);

// Writes every byte, going on after a short write. Returns 0, or the errno
// of the refused write; a write that takes nothing counts as a full disk. A
// descriptor that another process made non-blocking (a shared standard
// output) is waited on until it takes more, as a blocking one would be.
int writeAll(int fd, std::string_view bytes);

// Reserves the disk space of the file's first `size` bytes without changing
// its size or contents, so that writing them in place cannot stop half-way
// on a full disk, over the quota or at the file size limit (RLIMIT_FSIZE).
// Returns 0, or ENOSPC, EDQUOT or EFBIG; a file system that cannot reserve
// space is written without.
int reserveSpace(int fd, off_t size);

// Whether a new file renamed over this one keeps all it has: it is regular,
// has one name, is ours (or we are the superuser, who can hand a file to
// its owner), carries no extended attributes (ACLs are some) and its folder
// takes new files. Otherwise it has to be written in place.
bool replaceKeepsAll(int fd, const struct stat& info, const std::string& folder);

// The folder part of a path ("." for a bare name).
std::string folderOf(const std::string& path);

// The name without its folder.
std::string fileNameOf(const std::string& path);

} // namespace tariff
