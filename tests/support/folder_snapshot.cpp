#include "tests/support/folder_snapshot.h"

#include "tests/support/temp_folder.h"

#include <sys/stat.h>

#include <stdexcept>

namespace tariff::test {

namespace fs = std::filesystem;

std::map<fs::path, std::string> folderSnapshot(const fs::path& root) {
    std::map<fs::path, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0)
            throw std::runtime_error("cannot look at " + entry.path().string());
        const std::string mode = std::to_string(info.st_mode & 07777) + " " +
                                 std::to_string(info.st_uid) + ":" + std::to_string(info.st_gid);
        if (S_ISLNK(info.st_mode))
            tree[entry.path()] = "-> " + fs::read_symlink(entry.path()).string();
        else if (S_ISREG(info.st_mode))
            tree[entry.path()] = mode + " " + readBytes(entry.path());
        else if (S_ISDIR(info.st_mode))
            tree[entry.path()] = mode + " <folder>";
        else
            tree[entry.path()] = mode + " <special>";
    }
    return tree;
}

} // namespace tariff::test
