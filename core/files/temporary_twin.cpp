#include "core/files/temporary_twin.h"

#include "core/files/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace tariff {

namespace {

constexpr std::string_view kRandomPart = "XXXXXX"; // as mkostemp fills it

// ".<name>." in front of the random part. A name that leaves no room for the
// eight bytes more is cut (between characters of its UTF-8), so that a long
// name still gets a twin instead of being written in place.
std::string twinPrefix(const std::string& target) {
    std::string name = fileNameOf(target);
    const std::size_t room = NAME_MAX - 2 - kRandomPart.size();
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return "." + name + ".";
}

bool isTwinName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kRandomPart.size() || !name.starts_with(prefix))
        return false;
    for (char c : name.substr(prefix.size()))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Removes one leftover when it is what it seems.
void removeIfLeftover(int folderFd, const char* name) {
    const int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return; // a link (ELOOP) or gone
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlinkat(folderFd, name, 0); // while locked: a new save sees it gone
    ::close(fd);
}

} // namespace

TemporaryTwin::TemporaryTwin(const std::string& target)
    : m_target(target), m_folder(folderOf(target)) {
    const std::string pattern = m_folder + "/" + twinPrefix(target) + std::string(kRandomPart);
    // A twin that a start-up's clean-up removed between its making and its
    // lock has no name left: make another.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_name = pattern;
        m_fd = ::mkostemp(m_name.data(), O_CLOEXEC);
        if (m_fd < 0) {
            m_error = errno;
            return;
        }
        if (::flock(m_fd, LOCK_EX) != 0) {
            m_error = errno;
            ::unlink(m_name.c_str());
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        struct stat info {};
        if (::fstat(m_fd, &info) == 0 && info.st_nlink > 0)
            return;
        ::close(m_fd);
        m_fd = -1;
    }
    m_error = EAGAIN;
}

TemporaryTwin::~TemporaryTwin() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_error == 0 && !m_renamed)
        ::unlink(m_name.c_str());
}

bool TemporaryTwin::folderRefused() const {
    return m_error == EACCES || m_error == EPERM || m_error == EROFS || m_error == ENAMETOOLONG;
}

int TemporaryTwin::replaceTarget(const struct stat* old) {
    if (old != nullptr && (old->st_uid != ::geteuid() || old->st_gid != ::getegid())) {
        // The superuser saving someone else's file hands it back; an owner
        // keeps the group where it may.
        [[maybe_unused]] const int ignored = ::fchown(m_fd, old->st_uid, old->st_gid);
    }
    if (::fchmod(m_fd, old != nullptr ? (old->st_mode & 07777) : newFileMode()) != 0 ||
        ::fsync(m_fd) != 0)
        return errno;
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return errno;
    if (::rename(m_name.c_str(), m_target.c_str()) != 0)
        return errno;
    m_renamed = true;
    syncFolder(m_folder);
    return 0;
}

void TemporaryTwin::removeLeftovers(const std::string& target) {
    const std::string prefix = twinPrefix(target);
    const int folderFd =
        ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0)
        return;
    DIR* folder = ::fdopendir(folderFd);
    if (folder == nullptr) {
        ::close(folderFd);
        return;
    }
    while (const dirent* entry = ::readdir(folder)) {
        if (isTwinName(entry->d_name, prefix))
            removeIfLeftover(folderFd, entry->d_name);
    }
    ::closedir(folder);
}

} // namespace tariff
