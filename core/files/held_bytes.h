#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace tariff {

// The new contents of a file that has to be written in place (see
// FileSave), held until they are complete: the file is touched only when
// all of them are known and their space is reserved, so a failure on the
// way leaves it as it was. They are held in an unnamed file in the target's
// folder (O_TMPFILE: on the target's disk, and gone with the process
// whatever ends it), or in memory where the folder takes no new file or the
// file system has no unnamed files.
class HeldBytes {
public:
    explicit HeldBytes(const std::string& folder);
    ~HeldBytes();
    HeldBytes(const HeldBytes&) = delete;
    HeldBytes& operator=(const HeldBytes&) = delete;

    // 0, or the errno of the failure (ENOMEM when memory runs out).
    int append(std::string_view bytes);

    // Reserves the space, writes the contents over the file's from its
    // start, cuts what is left of the old ones and flushes the file to disk.
    // Returns 0 or the errno of the step that failed; a failure of the
    // reservation leaves the file as it was.
    int copyInto(int fd) const;

private:
    int m_fd = -1;        // the unnamed file, or
    std::string m_memory; // the contents in memory
    off_t m_size = 0;
};

} // namespace tariff
