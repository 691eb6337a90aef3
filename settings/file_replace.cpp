#include "settings/file_replace.h"

#include <cerrno>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tariff {

namespace {

namespace fs = std::filesystem;

// Follows a chain of links (relative targets are relative to the link's
// folder); a dangling link gives the path it points to, so a first save
// through it creates the target.
std::string linkTarget(const std::string& path) {
    fs::path current(path);
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec)))
            break;
        fs::path target = fs::read_symlink(current, ec);
        if (ec)
            break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current.string();
}

bool hasWriteBit(mode_t mode) {
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

mode_t newFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::optional<std::string> readFileContents(const std::string& path) {
    // Only a regular file is read: a named pipe nobody writes would hold the
    // program (hence no blocking on the open), a device such as /dev/zero
    // would never end.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    std::vector<char> buffer(65536);
    for (;;) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool replaceFileContents(const std::string& path, std::string_view bytes) {
    const std::string target = linkTarget(path);
    fs::path folderPath = fs::path(target).parent_path();
    const std::string folder = folderPath.empty() ? std::string(".") : folderPath.string();

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists &&
        (!S_ISREG(old.st_mode) || !hasWriteBit(old.st_mode) || ::access(target.c_str(), W_OK) != 0))
        return false;
    struct stat folderStat {};
    if (::stat(folder.c_str(), &folderStat) != 0 || !hasWriteBit(folderStat.st_mode) ||
        ::access(folder.c_str(), W_OK) != 0)
        return false;

    std::string tempName = folder + "/." + fs::path(target).filename().string() + ".XXXXXX";
    int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes);
    if (ok && exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        // Keep the owner when the superuser saves someone else's file; an
        // ordinary user cannot, and the file then becomes theirs.
        [[maybe_unused]] int ignored = ::fchown(fd, old.st_uid, old.st_gid);
    }
    ok =
        ok && ::fchmod(fd, exists ? (old.st_mode & 07777) : newFileMode()) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tempName.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tempName.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

} // namespace tariff
