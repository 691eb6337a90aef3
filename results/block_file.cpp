#include "results/block_file.h"

#include "results/file_access.h"
#include "results/file_error.h"
#include "results/link_resolution.h"

#include <fcntl.h>
#include <sys/file.h>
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
           hasNoWriteBit(info.st_mode);
}

} // namespace

BlockFile::BlockFile(const std::string& fileName) {
    const ResolvedPath target = resolveLinks(fileName);
    if (target.error != 0)
        throw FileError(FileError::codeForErrno(target.error));
    if (isReadOnlyFile(target.path))
        throw FileError(FileError::kAccessDenied);

    // Opened without O_TRUNC: the file stays as it was until we hold the
    // lock. Without blocking, so that a named pipe nobody reads fails
    // (ENXIO) instead of holding the program; writes block as usual
    // afterwards. A new file is made here and written in place: there is
    // nothing old to keep.
    const char* name = target.path.c_str();
    const int flags = O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
    bool created = false;
    m_fd = ::open(name, flags);
    if (m_fd < 0 && errno == ENOENT) {
        m_fd = ::open(name, flags | O_CREAT | O_EXCL, 0666);
        created = m_fd >= 0;
        if (m_fd < 0 && errno == EEXIST) // made by someone else meanwhile
            m_fd = ::open(name, flags);
    }
    if (m_fd < 0)
        throw FileError(FileError::codeForErrno(errno));
    const int status = ::fcntl(m_fd, F_GETFL);
    if (status < 0 || ::fcntl(m_fd, F_SETFL, status & ~O_NONBLOCK) != 0)
        fail(errno);
    if (::fstat(m_fd, &m_old) != 0)
        fail(errno);
    lock();

    if (!S_ISREG(m_old.st_mode))
        return; // devices such as /dev/full cannot be truncated and need not be
    if (!created && replaceKeepsAll(m_fd, m_old, folderOf(target.path))) {
        m_twin.emplace(target.path);
        if (m_twin->error() == 0)
            return;
        if (!m_twin->folderRefused())
            fail(m_twin->error());
        m_twin.reset();
    }
    if (::ftruncate(m_fd, 0) != 0)
        fail(errno);
}

// Another holder's lock of any kind refuses the save, as a file another
// program has open for writing does on Windows. Both kinds are taken, not
// only tested, so that they hold until the file is closed.
void BlockFile::lock() {
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
        fail(errno);
    if (!S_ISREG(m_old.st_mode))
        return;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(m_fd, F_OFD_SETLK, &whole) != 0)
        fail(errno == EACCES ? EAGAIN : errno); // both mean "held by another"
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
    if (m_twin) {
        if (const int err = m_twin->replaceTarget(&m_old); err != 0)
            fail(err);
        m_twin.reset();
        ::close(m_fd); // the old file, now without a name: only its locks
        m_fd = -1;
        return;
    }
    const int fd = m_fd;
    m_fd = -1; // released by close() even when it reports an error
    if (::close(fd) != 0)
        throw FileError(FileError::codeForErrno(errno));
}

// One write() per block; a short write is not a failure, so the rest follows.
void BlockFile::writeOut(const char* data, std::size_t size) {
    if (const int err = writeAll(outputFd(), std::string_view(data, size)); err != 0)
        fail(err);
}

void BlockFile::fail(int err) {
    m_twin.reset(); // removes the unfinished twin
    ::close(m_fd);
    m_fd = -1;
    throw FileError(FileError::codeForErrno(err));
}

} // namespace tariff
