#include "tests/support/folder_snapshot.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace tariff::test {
namespace {

namespace fs = std::filesystem;

// Each kind of entry as it is; a link is not followed, so a change behind it
// (here, outside the folder) is not seen, and a change of its target is.
TEST(FolderSnapshot, ListsEachEntryWithItsModeOwnerAndBytes) {
    TempFolder folder;
    TempFolder outside;
    const fs::path root = folder.path();
    const std::string owner = std::to_string(::getuid()) + ":" + std::to_string(::getgid());
    fs::create_directory(root / "sub");
    ::chmod((root / "sub").c_str(), 0750);
    writeBytes(root / "sub/a.ini", "[A]\n");
    ::chmod((root / "sub/a.ini").c_str(), 0640);
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    writeBytes(outside.path() / "b.ini", "[B]\n");
    fs::create_symlink(outside.path() / "b.ini", root / "link.ini");

    const auto before = folderSnapshot(root);
    EXPECT_EQ(before, (std::map<fs::path, std::string>{
                          {root / "sub", "488 " + owner + " <folder>"},
                          {root / "sub/a.ini", "416 " + owner + " [A]\n"},
                          {root / "pipe", "384 " + owner + " <special>"},
                          {root / "link.ini", "-> " + (outside.path() / "b.ini").string()},
                      }));

    writeBytes(outside.path() / "b.ini", "[B]\nx=1\n");
    EXPECT_EQ(folderSnapshot(root), before);
    ::chmod((root / "sub/a.ini").c_str(), 0600);
    EXPECT_NE(folderSnapshot(root), before);
}

} // namespace
} // namespace tariff::test
