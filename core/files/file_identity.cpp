#include "core/files/file_identity.h"

#include "core/files/file_access.h"
#include "core/files/link_resolution.h"

#include <sys/stat.h>

namespace tariff {

FileIdentity fileIdentity(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

bool sameFile(const std::string& a, const std::string& b) {
    const ResolvedPath first = resolveLinks(a);
    const ResolvedPath second = resolveLinks(b);
    if (first.error != 0 || second.error != 0)
        return false;
    struct stat firstInfo {};
    struct stat secondInfo {};
    const bool firstExists = ::stat(first.path.c_str(), &firstInfo) == 0;
    const bool secondExists = ::stat(second.path.c_str(), &secondInfo) == 0;
    if (firstExists || secondExists)
        return firstExists && secondExists && fileIdentity(firstInfo) == fileIdentity(secondInfo);
    // Neither exists: the resolved folders hold no link, so their identity
    // and the last step's name decide.
    if (fileNameOf(first.path) != fileNameOf(second.path))
        return false;
    struct stat firstFolder {};
    struct stat secondFolder {};
    return ::stat(folderOf(first.path).c_str(), &firstFolder) == 0 &&
           ::stat(folderOf(second.path).c_str(), &secondFolder) == 0 &&
           fileIdentity(firstFolder) == fileIdentity(secondFolder);
}

} // namespace tariff
