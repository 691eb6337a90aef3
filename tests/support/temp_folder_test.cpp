#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace tariff::test {
namespace {

namespace fs = std::filesystem;

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Removing a folder that holds links to a locked file and a locked folder
// elsewhere changes neither of them; a locked folder of its own is removed.
TEST(TempFolder, RemovalChangesNothingBehindALink) {
    TempFolder outside;
    const fs::path lockedFile = outside.path() / "locked-file";
    const fs::path lockedFolder = outside.path() / "locked-folder";
    writeBytes(lockedFile, "x");
    fs::create_directory(lockedFolder);
    ::chmod(lockedFile.c_str(), 0400);
    ::chmod(lockedFolder.c_str(), 0500);

    fs::path removed;
    {
        TempFolder folder;
        removed = folder.path();
        fs::create_symlink(lockedFile, folder.path() / "file-link");
        fs::create_symlink(lockedFolder, folder.path() / "folder-link");
        fs::create_directories(folder.path() / "own/inner");
        writeBytes(folder.path() / "own/inner/file", "y");
        ::chmod((folder.path() / "own/inner").c_str(), 0);
        ::chmod((folder.path() / "own").c_str(), 0);
    }

    EXPECT_FALSE(fs::exists(fs::symlink_status(removed)));
    EXPECT_EQ(modeOf(lockedFile), 0400u);
    EXPECT_EQ(modeOf(lockedFolder), 0500u);
    EXPECT_EQ(readBytes(lockedFile), "x");
}

// Sets TMPDIR for one test and puts back what was there.
class TemporaryFolderVariable {
public:
    explicit TemporaryFolderVariable(const char* value) {
        if (const char* old = std::getenv("TMPDIR"))
            m_old = old;
        ::setenv("TMPDIR", value, 1);
    }
    ~TemporaryFolderVariable() {
        if (m_old)
            ::setenv("TMPDIR", m_old->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    std::optional<std::string> m_old;
};

TEST(TempFolder, RefusesTheRootAsTemporaryFolder) {
    const TemporaryFolderVariable root("/");
    EXPECT_THROW(TempFolder(), std::runtime_error);
}

TEST(TempFolder, WorksInsideAnotherTemporaryFolder) {
    TempFolder outer;
    fs::path inner;
    {
        const TemporaryFolderVariable variable(outer.path().c_str());
        TempFolder folder;
        inner = folder.path();
        EXPECT_EQ(inner.parent_path(), outer.path());
    }
    EXPECT_FALSE(fs::exists(inner));
}

} // namespace
} // namespace tariff::test
