#include "core/settings/settings_location.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tariff {
namespace {

struct NameCase {
    const char* name;
    const char* programPath;
    const char* expected;
};

class IniFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(IniFileName, ReplacesTheExtension) {
    EXPECT_EQ(iniFileName(GetParam().programPath), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniFileName,
    ::testing::Values(NameCase{"no_extension", "tariff", "tariff.INI"},
                      NameCase{"exe", "Tariff.exe", "Tariff.INI"},
                      NameCase{"upper_case_kept", "TARIFF.EXE", "TARIFF.INI"},
                      NameCase{"last_dot_only", "My.Rates.exe", "My.Rates.INI"},
                      NameCase{"folder_dropped", "/usr/local/bin/tariff", "tariff.INI"},
                      NameCase{"dot_in_folder", "/opt/app.d/tariff", "tariff.INI"},
                      NameCase{"relative_folder", "./build/Tariff.exe", "Tariff.INI"},
                      NameCase{"trailing_dot", "tariff.", "tariff.INI"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FolderCase {
    const char* name;
    const char* xdg;
    const char* home;
    const char* expected;
};

class SettingsFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SettingsFolder, FollowsTheConfigHome) {
    const FolderCase& c = GetParam();
    EXPECT_EQ(settingsFolder(c.xdg, c.home), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFolder,
    ::testing::Values(FolderCase{"xdg", "/x/config", "/home/u", "/x/config"},
                      FolderCase{"xdg_unset", nullptr, "/home/u", "/home/u/.config"},
                      FolderCase{"xdg_empty", "", "/home/u", "/home/u/.config"},
                      FolderCase{"xdg_relative", "config", "/home/u", "/home/u/.config"},
                      FolderCase{"home_with_slash", nullptr, "/", "/.config"},
                      FolderCase{"no_home", nullptr, nullptr, "."},
                      FolderCase{"empty_home", "", "", "."},
                      FolderCase{"xdg_without_home", "/x", nullptr, "/x"}),
    [](const auto& info) { return std::string(info.param.name); });

class DataFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolder, FollowsTheDataHome) {
    const FolderCase& c = GetParam();
    EXPECT_EQ(dataFolder(c.xdg, c.home), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DataFolder,
    ::testing::Values(FolderCase{"xdg", "/x/data", "/home/u", "/x/data"},
                      FolderCase{"xdg_unset", nullptr, "/home/u", "/home/u/.local/share"},
                      FolderCase{"xdg_relative", "data", "/home/u/", "/home/u/.local/share"},
                      FolderCase{"no_home", nullptr, nullptr, "."}),
    [](const auto& info) { return std::string(info.param.name); });

struct FileCase {
    const char* name;
    const char* programPath;
    const char* xdg;
    const char* home;
    const char* expected;
};

class SettingsFilePath : public ::testing::TestWithParam<FileCase> {};

TEST_P(SettingsFilePath, NamesTheProgramsFileInTheFolder) {
    const FileCase& c = GetParam();
    EXPECT_EQ(settingsFilePath(c.programPath, c.xdg, c.home), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFilePath,
    ::testing::Values(FileCase{"calculator", "tariff", "/x/config", "/home/u",
                               "/x/config/tariff.INI"},
                      FileCase{"calculator_constant", kCalculatorProgram.data(), nullptr, "/home/u",
                               "/home/u/.config/tariff.INI"},
                      FileCase{"running_program", "/opt/bin/My.Rates.exe", nullptr, "/home/u",
                               "/home/u/.config/My.Rates.INI"},
                      FileCase{"test_program", "/b/tests/window/main_window_test", "/t", nullptr,
                               "/t/main_window_test.INI"},
                      FileCase{"no_home", "tariff", nullptr, nullptr, "./tariff.INI"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MakeSettingsFolder, CreatesMissingParents) {
    test::TempFolder temp;
    const std::string folder = temp.file("a/b/c");
    EXPECT_TRUE(makeSettingsFolder(folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(makeSettingsFolder(folder)); // already there
}

TEST(MakeSettingsFolder, FailsQuietlyWhereAFileStands) {
    test::TempFolder temp;
    test::writeBytes(temp.path() / "file", "x");
    EXPECT_FALSE(makeSettingsFolder(temp.file("file/sub")));
}

} // namespace
} // namespace tariff
