#include "core/files/file_identity.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tariff {
namespace {

// Names relative to a folder holding a.ini, its second hard name hard.ini,
// another file other.ini, a folder sub/ and links: link.ini -> a.ini,
// here -> . (a folder), dangling.ini -> new.ini (not there), loop.ini ->
// loop.ini.
struct IdentityCase {
    const char* name;
    const char* first;
    const char* second;
    bool same;
};

class SameFile : public ::testing::TestWithParam<IdentityCase> {
protected:
    void SetUp() override {
        const std::filesystem::path& root = m_folder.path();
        test::writeBytes(root / "a.ini", "[A]\n");
        test::writeBytes(root / "other.ini", "[A]\n");
        std::filesystem::create_hard_link(root / "a.ini", root / "hard.ini");
        std::filesystem::create_directory(root / "sub");
        std::filesystem::create_symlink("a.ini", root / "link.ini");
        std::filesystem::create_directory_symlink(".", root / "here");
        std::filesystem::create_symlink("new.ini", root / "dangling.ini");
        std::filesystem::create_symlink("loop.ini", root / "loop.ini");
    }

    std::string path(const char* name) const { return m_folder.file(name); }

private:
    test::TempFolder m_folder;
};

TEST_P(SameFile, ComparesTheFileBehindTheNames) {
    const IdentityCase& c = GetParam();
    EXPECT_EQ(sameFile(path(c.first), path(c.second)), c.same);
    EXPECT_EQ(sameFile(path(c.second), path(c.first)), c.same);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SameFile,
    ::testing::Values(IdentityCase{"one_name", "a.ini", "a.ini", true},
                      IdentityCase{"dot_dot", "sub/../a.ini", "a.ini", true},
                      IdentityCase{"dot_and_slashes", ".//a.ini", "a.ini", true},
                      IdentityCase{"link", "link.ini", "a.ini", true},
                      IdentityCase{"link_to_folder", "here/here/a.ini", "a.ini", true},
                      IdentityCase{"second_hard_name", "hard.ini", "link.ini", true},
                      IdentityCase{"other_file", "other.ini", "a.ini", false},
                      IdentityCase{"letter_case", "A.ini", "a.ini", false},
                      IdentityCase{"missing_twice", "sub/../new.ini", "here/new.ini", true},
                      IdentityCase{"dangling_link", "dangling.ini", "new.ini", true},
                      IdentityCase{"missing_other_name", "new.ini", "New.ini", false},
                      IdentityCase{"missing_other_folder", "sub/new.ini", "new.ini", false},
                      IdentityCase{"missing_and_existing", "new.ini", "a.ini", false},
                      IdentityCase{"loop", "loop.ini", "loop.ini", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tariff
