#include "results/block_file.h"

#include "results/file_error.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tariff {

namespace {

// The Windows read-only attribute has no owner exception; a file nobody may
// write is refused even when we run as root.
bool isReadOnlyFile(const std::string& fileName) {
    struct stat info {};
    return ::stat(fileName.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

BlockFile::BlockFile(const std::string& fileName) {
    if (isReadOnlyFile(fileName))
        throw FileError(FileError::codeForErrno(EACCES));

    // No O_TRUNC: the file stays as it was until we hold the lock. Opened
    // without blocking, so that a named pipe nobody reads fails (ENXIO)
    // instead of holding the program; writes block as usual afterwards.
    m_fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (m_fd < 0)
        throw FileError(FileError::codeForErrno(errno));
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags < 0 || ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        fail(errno);
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
        fail(errno);

    // Devices such as /dev/full cannot be truncated and need not be.
    struct stat info {};
    if (::fstat(m_fd, &info) != 0)
        fail(errno);
    if (S_ISREG(info.st_mode) && ::ftruncate(m_fd, 0) != 0)
        fail(errno);
}

BlockFile::~BlockFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void BlockFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t take = std::min(bytes.size(), kBlockSize - m_used);
        std::copy_n(bytes.data(), take, m_buffer.data() + m_used);
        m_used += take;
        bytes.remove_prefix(take);
        if (m_used == kBlockSize) {
            writeOut(m_buffer.data(), m_used);
            m_used = 0;
        }
    }
}

void BlockFile::close() {
    if (m_used > 0) {
        writeOut(m_buffer.data(), m_used);
        m_used = 0;
    }
    const int fd = m_fd;
    m_fd = -1; // released by close() even when it reports an error
    if (::close(fd) != 0)
        throw FileError(FileError::codeForErrno(errno));
}

// One write() per block; a short write is not a failure, so the rest follows.
void BlockFile::writeOut(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (written == 0)
            fail(ENOSPC); // a file that takes nothing more is full
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void BlockFile::fail(int err) {
    ::close(m_fd);
    m_fd = -1;
    throw FileError(FileError::codeForErrno(err));
}

} // namespace tariff
