#include "core/files/readable_file.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tariff {
namespace {

// A library that opens files only by name reads through openedPath the file
// that was checked and opened, whatever has been put at its path since: a
// link to another file, or another file renamed over it.
TEST(ReadableFile, ItsOpenedPathNamesTheFileItOpened) {
    test::TempFolder folder;
    const std::filesystem::path& root = folder.path();
    test::writeBytes(root / "bill.pdf", "checked");
    test::writeBytes(root / "other", "other");
    ReadableFile file((root / "bill.pdf").string());
    ASSERT_EQ(file.error(), 0);
    const std::string opened = file.openedPath();
    ASSERT_FALSE(opened.empty());

    std::filesystem::rename(root / "other", root / "bill.pdf");
    EXPECT_EQ(test::readBytes(opened), "checked");
    std::filesystem::remove(root / "bill.pdf");
    std::filesystem::create_symlink("/etc/hostname", root / "bill.pdf");
    EXPECT_EQ(test::readBytes(opened), "checked");
}

TEST(ReadableFile, ARefusedFileHasNoOpenedPath) {
    test::TempFolder folder;
    EXPECT_EQ(ReadableFile(folder.file("missing")).openedPath(), "");
    EXPECT_EQ(ReadableFile(folder.path().string()).openedPath(), ""); // a folder
}

} // namespace
} // namespace tariff
