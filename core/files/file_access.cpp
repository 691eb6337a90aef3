#include "core/files/file_access.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace tariff {

bool hasNoWriteBit(mode_t mode) {
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool folderTakesNewFiles(const std::string& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           !hasNoWriteBit(info.st_mode) && ::access(folder.c_str(), W_OK) == 0;
}

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN) // EWOULDBLOCK on Linux too
                return errno;
            pollfd ready{fd, POLLOUT, 0};
            if (::poll(&ready, 1, -1) < 0 && errno != EINTR)
                return errno;
            continue; // a reader gone shows as EPIPE on the next write
        }
        if (written == 0)
            return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int reserveSpace(int fd, off_t size) {
    // The limit is checked here: a reservation that keeps the size is not
    // held to it, only the writes that follow are.
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(size) > limit.rlim_cur)
        return EFBIG;
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
        return errno;
    return 0;
}

namespace {

// Names in the "security." space are given to every new file by the system
// itself (an SELinux label), so they do not stop a replace.
bool hasOwnExtendedAttributes(int fd) {
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size <= 0)
            return false; // none, or a file system without them
        std::vector<char> names(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got < 0 && errno == ERANGE)
            continue; // one was added meanwhile
        if (got < 0)
            return false;
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            const std::string_view name(names.data() + at);
            if (!name.starts_with("security."))
                return true;
            at += name.size() + 1;
        }
        return false;
    }
}

} // namespace

bool replaceKeepsAll(int fd, const struct stat& info, const std::string& folder) {
    // Only the superuser can give a new file someone else's owner.
    const uid_t user = ::geteuid();
    return S_ISREG(info.st_mode) && info.st_nlink == 1 && (info.st_uid == user || user == 0) &&
           !hasOwnExtendedAttributes(fd) && folderTakesNewFiles(folder);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace tariff
