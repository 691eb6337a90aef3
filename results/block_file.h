#pragma once

#include "results/temporary_twin.h"

#include <sys/stat.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tariff {

// A file written the way the report is: locked against other writers,
// filled through a 128-byte buffer that goes out one whole block at a time,
// the rest on close. Every failure throws FileError; the descriptors never
// outlive it.
//
// An existing regular file is not changed until the new contents are
// complete: they go into a temporary twin that is then renamed over it,
// keeping its permission bits and owner, so a failed save leaves it whole.
// What a replace cannot keep is written in place instead, blocks reaching
// the file as they go: a new file, a named pipe or device, a file with
// several names or extended attributes (ACLs), a file in a folder that
// takes no new file.
class BlockFile {
public:
    static constexpr std::size_t kBlockSize = 128;

    // Refuses a read-only file (5) and a file another holder has locked,
    // with flock, a POSIX (fcntl, lockf) or an open-file-description lock
    // (32), before changing anything.
    explicit BlockFile(const std::string& fileName);
    ~BlockFile();
    BlockFile(const BlockFile&) = delete;
    BlockFile& operator=(const BlockFile&) = delete;

    void write(std::string_view bytes);

    // Writes the rest of the buffer, puts the new file in place and closes;
    // checked like every block.
    void close();

private:
    void lock();
    void writeOut(const char* data, std::size_t size);
    int outputFd() const { return m_twin ? m_twin->fd() : m_fd; }
    [[noreturn]] void fail(int err);

    int m_fd = -1; // the file under the name, locked while the save runs
    struct stat m_old {};
    std::optional<TemporaryTwin> m_twin; // the new contents, when the file is replaced
    std::array<char, kBlockSize> m_buffer{};
    std::size_t m_used = 0;
};

} // namespace tariff
