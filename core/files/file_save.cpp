#include "core/files/file_save.h"

#include "core/files/file_access.h"
#include "core/files/file_error.h"
#include "core/files/link_resolution.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <unistd.h>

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

FileSave::FileSave(const std::string& fileName, NewFile newFile) {
    ResolvedPath target = resolveLinks(fileName);
    if (target.error != 0)
        throw FileError(FileError::codeForErrno(target.error));
    m_target = std::move(target.path);
    if (isReadOnlyFile(m_target))
        throw FileError(FileError::kAccessDenied);
    open(newFile);
}

void FileSave::open(NewFile newFile) {
    // Opened without O_TRUNC: the file stays as it was until we hold the
    // lock. Without blocking, so that a named pipe nobody reads fails
    // (ENXIO) instead of holding the program; writes block as usual
    // afterwards.
    const char* name = m_target.c_str();
    const int flags = O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
    m_fd = ::open(name, flags);
    if (m_fd < 0 && errno == ENOENT) {
        if (newFile == NewFile::appearsWhenComplete) {
            // Refused now rather than by the rename after all the writing.
            if (fileNameOf(m_target).size() > NAME_MAX)
                throw FileError(FileError::codeForErrno(ENAMETOOLONG));
            m_isNew = true;
            m_twin.emplace(m_target);
            if (const int err = m_twin->error(); err != 0)
                fail(err);
            return;
        }
        m_fd = ::open(name, flags | O_CREAT | O_EXCL, 0666);
        m_isNew = m_fd >= 0;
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

    // Devices such as /dev/full cannot be truncated and need not be; a file
    // just made has nothing old to keep.
    if (!S_ISREG(m_old.st_mode) || m_isNew)
        return;
    if (replaceKeepsAll(m_fd, m_old, folderOf(m_target))) {
        m_twin.emplace(m_target);
        if (m_twin->error() == 0)
            return;
        if (!m_twin->folderRefused())
            fail(m_twin->error());
        m_twin.reset();
    }
    m_held.emplace(folderOf(m_target));
}

// Another holder's lock of any kind refuses the save, as a file another
// program has open for writing does on Windows. Both kinds are taken, not
// only tested, so that they hold until the file is closed.
void FileSave::lock() {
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

FileSave::~FileSave() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void FileSave::write(std::string_view bytes) {
    const int err = m_held ? m_held->append(bytes) : writeAll(m_twin ? m_twin->fd() : m_fd, bytes);
    if (err != 0)
        fail(err);
}

void FileSave::finish() {
    bool replaced = false; // the descriptor is then the old file's, without a name
    if (m_held) {
        if (const int err = m_held->copyInto(m_fd); err != 0)
            fail(err);
        m_held.reset();
    } else if (m_twin) {
        if (const int err = m_twin->replaceTarget(m_isNew ? nullptr : &m_old); err != 0)
            fail(err);
        m_twin.reset();
        replaced = true;
    }
    const bool regular = m_isNew || S_ISREG(m_old.st_mode);
    if (m_fd >= 0) {
        const int fd = m_fd;
        m_fd = -1; // released by close() even when it reports an error
        if (::close(fd) != 0 && !replaced)
            throw FileError(FileError::codeForErrno(errno));
    }
    if (regular)
        TemporaryTwin::removeLeftovers(m_target);
}

void FileSave::fail(int err) {
    m_twin.reset(); // removes the unfinished twin
    m_held.reset();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    throw FileError(FileError::codeForErrno(err));
}

} // namespace tariff
