#include "core/files/held_bytes.h"

#include "core/files/file_access.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <vector>

namespace tariff {

namespace {

constexpr std::size_t kCopyChunk = 1 << 16;

} // namespace

HeldBytes::HeldBytes(const std::string& folder) {
    // The rule of the twins: a folder without a write bit takes no file of
    // ours, even an unnamed one, even for the superuser.
    if (folderTakesNewFiles(folder))
        m_fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

HeldBytes::~HeldBytes() {
    if (m_fd >= 0)
        ::close(m_fd);
}

int HeldBytes::append(std::string_view bytes) {
    if (m_fd >= 0) {
        if (const int err = writeAll(m_fd, bytes); err != 0)
            return err;
    } else {
        try {
            m_memory.append(bytes);
        } catch (const std::bad_alloc&) {
            return ENOMEM;
        }
    }
    m_size += static_cast<off_t>(bytes.size());
    return 0;
}

int HeldBytes::copyInto(int fd) const {
    if (const int err = reserveSpace(fd, m_size); err != 0)
        return err;
    if (::lseek(fd, 0, SEEK_SET) < 0)
        return errno;
    if (m_fd < 0) {
        if (const int err = writeAll(fd, m_memory); err != 0)
            return err;
    } else {
        std::vector<char> chunk(kCopyChunk);
        for (off_t at = 0; at < m_size;) {
            const ssize_t got = ::pread(m_fd, chunk.data(), chunk.size(), at);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return errno;
            if (got == 0)
                return EIO; // the held file is shorter than what was written
            const std::string_view piece(chunk.data(), static_cast<std::size_t>(got));
            if (const int err = writeAll(fd, piece); err != 0)
                return err;
            at += got;
        }
    }
    if (::ftruncate(fd, m_size) != 0 || ::fsync(fd) != 0)
        return errno;
    return 0;
}

} // namespace tariff
