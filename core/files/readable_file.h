#pragma once

#include "core/files/file_identity.h"

#include <cstddef>
#include <string>

namespace tariff {

// A file opened for reading, a block at a time. Symbolic links are followed
// as resolveLinks follows them (a planted link or a loop is refused), the
// open never blocks (a named pipe nobody writes would hold it), and only a
// regular file is read past the open: a folder gives EISDIR, a pipe or a
// device (/dev/zero would never end) EACCES.
class ReadableFile {
public:
    explicit ReadableFile(const std::string& path);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    // 0, or the errno that refused the file: ENOENT for a missing one.
    int error() const { return m_error; }

    // Reads up to size bytes into buffer: how many, 0 at the end. A failed
    // read gives 0 and sets error().
    std::size_t read(char* buffer, std::size_t size);

    // Of the file opened.
    FileIdentity identity() const { return m_identity; }

    // A name of the very file this one opened (its descriptor's link under
    // /proc/self/fd), for a library that opens files only by name: it reads
    // what was checked here, whatever the path names by then. Valid while
    // this object lives; empty when the file was refused.
    std::string openedPath() const;

private:
    int m_fd = -1;
    int m_error = 0;
    FileIdentity m_identity;
};

} // namespace tariff
