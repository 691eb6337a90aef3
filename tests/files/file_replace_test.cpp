#include "core/files/file_replace.h"

#include "core/calc/error.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace tariff {
namespace {

namespace fs = std::filesystem;

// Every reader of a whole file (the settings file, tariff files) goes
// through readWholeFile; what it cannot read comes with the errno the
// readers turn into their errors.
struct WholeFileCase {
    const char* name;
    std::function<std::string(const fs::path& folder)> make; // gives the path
    int error;
    const char* bytes;
};

class ReadWholeFile : public ::testing::TestWithParam<WholeFileCase> {};

TEST_P(ReadWholeFile, GivesTheBytesOrWhyNot) {
    const WholeFileCase& c = GetParam();
    test::TempFolder temp;
    const std::string path = c.make(temp.path());
    ::alarm(10); // a read that blocks ends the test program
    const WholeFile file = readWholeFile(path);
    ::alarm(0);
    EXPECT_EQ(file.error, c.error) << std::strerror(file.error);
    EXPECT_EQ(file.bytes, c.bytes);
    EXPECT_EQ(readFileContents(path).has_value(), c.error == 0);
    if (c.error == 0) {
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(file.identity.device, static_cast<std::uint64_t>(info.st_dev));
        EXPECT_EQ(file.identity.inode, static_cast<std::uint64_t>(info.st_ino));
    }
}

std::string withBytes(const fs::path& folder) {
    test::writeBytes(folder / "a.ini", "[A]\r\nAb_Value=1\r\n");
    return (folder / "a.ini").string();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadWholeFile,
    ::testing::Values(
        WholeFileCase{"RegularFile", withBytes, 0, "[A]\r\nAb_Value=1\r\n"},
        WholeFileCase{"EmptyFile",
                      [](const fs::path& f) {
                          test::writeBytes(f / "a.ini", "");
                          return (f / "a.ini").string();
                      },
                      0, ""},
        WholeFileCase{"ThroughALink",
                      [](const fs::path& f) {
                          withBytes(f);
                          fs::create_symlink("a.ini", f / "link.ini");
                          return (f / "link.ini").string();
                      },
                      0, "[A]\r\nAb_Value=1\r\n"},
        WholeFileCase{"Missing", [](const fs::path& f) { return (f / "none.ini").string(); },
                      ENOENT, ""},
        WholeFileCase{"Folder", [](const fs::path& f) { return f.string(); }, EISDIR, ""},
        WholeFileCase{"NamedPipeNobodyWrites",
                      [](const fs::path& f) {
                          const std::string fifo = (f / "a.ini").string();
                          EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
                          return fifo;
                      },
                      EACCES, ""},
        WholeFileCase{"LinkLoop",
                      [](const fs::path& f) {
                          fs::create_symlink("b.ini", f / "a.ini");
                          fs::create_symlink("a.ini", f / "b.ini");
                          return (f / "a.ini").string();
                      },
                      ELOOP, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Every refused save of a file shows this one text.
struct RefusedCase {
    const char* name;
    const char* path;
    const char* message;
};

class UnableToWrite : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(UnableToWrite, NamesTheFileWithoutItsFolder) {
    try {
        throwUnableToWrite(GetParam().path);
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), GetParam().message);
        return;
    }
    ADD_FAILURE() << "nothing thrown";
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnableToWrite,
    ::testing::Values(
        RefusedCase{"SettingsFile", "/home/u/.config/tariff.INI", "Unable to write to tariff.INI"},
        RefusedCase{"NoFolder", "rates.ini", "Unable to write to rates.ini"},
        RefusedCase{"CyrillicName", "/tmp/Тарифы.ini", "Unable to write to Тарифы.ini"},
        RefusedCase{"DotsInTheFolder", "./a.d/chart.svg", "Unable to write to chart.svg"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tariff
