#include "core/files/full_path.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace tariff {
namespace {

// "<cwd>" in an expected path stands for the folder the test runs in,
// "<base>" for two levels above it.
struct PathCase {
    const char* name;
    const char* fileName;
    const char* expected;
};

class FullPath : public ::testing::TestWithParam<PathCase> {
protected:
    void SetUp() override {
        m_saved = std::filesystem::current_path();
        std::filesystem::create_directories(m_folder.path() / "a" / "b");
        // A link that a resolving implementation would follow elsewhere.
        std::filesystem::create_directory_symlink("/usr", m_folder.path() / "a" / "b" / "link");
        std::filesystem::current_path(m_folder.path() / "a" / "b");
        m_base = std::filesystem::current_path().parent_path().parent_path().string();
    }
    void TearDown() override { std::filesystem::current_path(m_saved); }

    std::string expand(std::string text) const {
        for (const auto& [marker, value] :
             {std::pair<std::string, std::string>{"<cwd>", m_base + "/a/b"}, {"<base>", m_base}}) {
            if (const auto at = text.find(marker); at != std::string::npos)
                text.replace(at, marker.size(), value);
        }
        return text;
    }

private:
    test::TempFolder m_folder;
    std::filesystem::path m_saved;
    std::string m_base;
};

TEST_P(FullPath, ResolvesLexically) {
    EXPECT_EQ(fullPath(GetParam().fileName), expand(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Names, FullPath,
    ::testing::Values(
        PathCase{"PlainName", "report.txt", "<cwd>/report.txt"},
        PathCase{"NameWithoutExtension", "report", "<cwd>/report"},
        PathCase{"DotStep", "./report.txt", "<cwd>/report.txt"},
        PathCase{"DotDotSteps", "../../report.txt", "<base>/report.txt"},
        PathCase{"DotDotInside", "x/../y/./report.txt", "<cwd>/y/report.txt"},
        PathCase{"LinkNotFollowed", "link/../report.txt", "<cwd>/report.txt"},
        PathCase{"DuplicateSlashes", "x//y///report.txt", "<cwd>/x/y/report.txt"},
        PathCase{"DotsInNamesKept", ".hidden/.../report..txt", "<cwd>/.hidden/.../report..txt"},
        PathCase{"MissingFileAndFolder", "nowhere/report.txt", "<cwd>/nowhere/report.txt"},
        PathCase{"Absolute", "/var/tmp/report.txt", "/var/tmp/report.txt"},
        PathCase{"AbsoluteWithSteps", "//var/./log/../tmp//report.txt", "/var/tmp/report.txt"},
        PathCase{"AboveTheRoot", "/../../report.txt", "/report.txt"},
        PathCase{"RelativeAboveTheRoot",
                 "../../../../../../../../../../../../../../../../report.txt", "/report.txt"},
        PathCase{"Root", "/", "/"}, PathCase{"RootByDotDot", "/var/..", "/"},
        PathCase{"TrailingSlashKept", "/var/tmp/", "/var/tmp/"},
        PathCase{"TrailingDotDropped", "/var/tmp/.", "/var/tmp"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tariff
