#include "core/files/kept_files.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tariff {
namespace {

// A run that reads calls.xml and t.ini, with the settings files of a
// folder where the calculator has not saved yet.
TEST(KeptFiles, AnOutputNamingAFileOfTheRunIsFoundThroughAnyName) {
    test::TempFolder folder;
    const std::filesystem::path& root = folder.path();
    test::writeBytes(root / "calls.xml", "<calls/>");
    test::writeBytes(root / "t.ini", "[A]\n");
    std::filesystem::create_directory(root / "config");
    std::filesystem::create_directory(root / "sub");
    std::filesystem::create_symlink("calls.xml", root / "link.xml");
    std::filesystem::create_hard_link(root / "t.ini", root / "hard.ini");
    const std::vector<KeptFile> kept = {
        {folder.file("config/tariff.INI"), KeptKind::settings},
        {folder.file("calls.xml"), KeptKind::callLog},
        {folder.file("t.ini"), KeptKind::tariffFile},
    };
    const struct {
        const char* output;
        std::optional<KeptKind> kind;
    } cases[] = {
        {"report.txt", std::nullopt},
        {"calls.xml", KeptKind::callLog},
        {"link.xml", KeptKind::callLog},
        {"sub/../t.ini", KeptKind::tariffFile},
        {"hard.ini", KeptKind::tariffFile},
        // Not made yet, and still the file the calculator would read.
        {"sub/../config/tariff.INI", KeptKind::settings},
        {"config/tariff-compare.INI", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<KeptFile> found = keptFileAt(folder.file(c.output), kept);
        EXPECT_EQ(found.has_value(), c.kind.has_value()) << c.output;
        if (found && c.kind) {
            EXPECT_EQ(found->kind, *c.kind) << c.output;
        }
    }
}

TEST(KeptFiles, TheRefusalNamesTheFileAndWhatItIs) {
    EXPECT_EQ(keptFileText("calls.xml", KeptKind::callLog), "«calls.xml» — журнал звонков");
    EXPECT_EQ(keptFileText("t.ini", KeptKind::tariffFile), "«t.ini» — файл тарифов");
    EXPECT_EQ(keptFileText("tariff.INI", KeptKind::settings), "«tariff.INI» — файл настроек");
    EXPECT_EQ(keptFileText("a.ini", KeptKind::comparison), "«a.ini» — файл сравнения");
}

} // namespace
} // namespace tariff
