#include "core/files/readable_file.h"

#include "core/files/link_resolution.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tariff {

ReadableFile::ReadableFile(const std::string& path) {
    const ResolvedPath target = resolveLinks(path);
    if (target.error != 0) {
        m_error = target.error;
        return;
    }
    m_fd = ::open(target.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0) {
        m_error = errno;
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        m_error = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
        return;
    }
    m_identity = fileIdentity(info);
}

ReadableFile::~ReadableFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string ReadableFile::openedPath() const {
    if (m_error != 0 || m_fd < 0)
        return {};
    return "/proc/self/fd/" + std::to_string(m_fd);
}

std::size_t ReadableFile::read(char* buffer, std::size_t size) {
    if (m_error != 0)
        return 0;
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR) {
            m_error = errno;
            return 0;
        }
    }
}

} // namespace tariff
