// The settings file where the outside world is unkind: no home, a file or a
// locked folder where the settings folder should be, a file of 100 MB, a
// path past the system's limit. Reads then give their defaults and writes
// the one clear error, and nothing that was there is lost.

#include "settings/profile_file.h"
#include "settings/settings_location.h"

#include "calc/error.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tariff {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempFolder;
using test::writeBytes;

constexpr const char* kDefault = "default";
constexpr const char* kRefused = "Unable to write to tariff.INI";

// Runs with the current folder set to a folder of the test's choosing.
class CurrentFolder {
public:
    explicit CurrentFolder(const fs::path& folder) : m_saved(fs::current_path()) {
        fs::current_path(folder);
    }
    ~CurrentFolder() { fs::current_path(m_saved); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    fs::path m_saved;
};

// The file the window would use for this environment, found the way the
// window finds it: the folder from the environment, made when missing.
std::string settingsFileFor(const std::optional<std::string>& xdgConfigHome,
                            const std::optional<std::string>& home) {
    const std::string folder = settingsFolder(xdgConfigHome ? xdgConfigHome->c_str() : nullptr,
                                              home ? home->c_str() : nullptr);
    makeSettingsFolder(folder);
    return folder + "/" + iniFileName("/usr/bin/tariff");
}

// Every file and folder below root with the contents of the files.
std::map<fs::path, std::string> snapshot(const fs::path& root) {
    std::map<fs::path, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        tree[entry.path()] = entry.is_regular_file() ? readBytes(entry.path()) : "<folder>";
    return tree;
}

struct Environment {
    std::optional<std::string> xdgConfigHome; // unset when empty
    std::optional<std::string> home;
    fs::path currentFolder;
};

struct EnvironmentCase {
    const char* name;
    std::function<Environment(const fs::path& temp)> prepare;
    const char* written; // where a save puts the file, below temp; nullptr: refused
};

class SettingsEnvironment : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(SettingsEnvironment, ReadsDefaultsAndSavesOrRefusesClearly) {
    const EnvironmentCase& c = GetParam();
    TempFolder temp;
    const Environment environment = c.prepare(temp.path());
    const auto before = snapshot(temp.path());

    const CurrentFolder current(environment.currentFolder);
    const ProfileFile profile(settingsFileFor(environment.xdgConfigHome, environment.home));
    EXPECT_EQ(profile.readString("TForm1", "Curs_Value", kDefault), kDefault);
    if (c.written != nullptr) {
        profile.writeString("TForm1", "Curs_Value", "28,5");
        EXPECT_EQ(readBytes(temp.path() / c.written), "[TForm1]\nCurs_Value=28,5\n");
        return;
    }
    try {
        profile.writeString("TForm1", "Curs_Value", "28,5");
        ADD_FAILURE() << "saved to " << profile.path();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), kRefused);
    }
    EXPECT_EQ(snapshot(temp.path()), before) << "a refused save changed something";
}

std::string fileInTheWay(const fs::path& temp) {
    writeBytes(temp / "file", "not a folder\n");
    return (temp / "file").string();
}

fs::path workFolder(const fs::path& temp) {
    fs::create_directory(temp / "work");
    return temp / "work";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsEnvironment,
    ::testing::Values(
        EnvironmentCase{"NoHomeSavesInTheCurrentFolder",
                        [](const fs::path& temp) {
                            return Environment{{}, {}, workFolder(temp)};
                        },
                        "work/tariff.INI"},
        EnvironmentCase{"NoHomeAndCurrentFolderLocked",
                        [](const fs::path& temp) {
                            const fs::path work = workFolder(temp);
                            ::chmod(work.c_str(), 0555);
                            return Environment{{}, {}, work};
                        },
                        nullptr},
        EnvironmentCase{"ConfigHomeMissingIsMade",
                        [](const fs::path& temp) {
                            return Environment{(temp / "a/b/c").string(), {}, workFolder(temp)};
                        },
                        "a/b/c/tariff.INI"},
        EnvironmentCase{"ConfigHomeIsAFile",
                        [](const fs::path& temp) {
                            return Environment{fileInTheWay(temp), {}, workFolder(temp)};
                        },
                        nullptr},
        EnvironmentCase{"HomeIsAFile",
                        [](const fs::path& temp) {
                            return Environment{{}, fileInTheWay(temp), workFolder(temp)};
                        },
                        nullptr},
        EnvironmentCase{"ConfigFolderIsAFile",
                        [](const fs::path& temp) {
                            fs::create_directory(temp / "home");
                            writeBytes(temp / "home/.config", "not a folder\n");
                            return Environment{{}, (temp / "home").string(), workFolder(temp)};
                        },
                        nullptr},
        EnvironmentCase{"ConfigFolderNotWritable",
                        [](const fs::path& temp) {
                            fs::create_directory(temp / "locked");
                            ::chmod((temp / "locked").c_str(), 0555);
                            return Environment{(temp / "locked").string(), {}, workFolder(temp)};
                        },
                        nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Big files are read and changed in place like small ones: the other lines
// stay byte for byte. The contents are made when the test runs, not when
// the table is.
struct BigFileCase {
    const char* name;
    std::function<std::string()> before;
    const char* key;
    std::string readsAs;                // the key's value before the write
    std::function<std::string()> after; // once "28,5" is written under the key
};

const std::size_t k100MB = std::size_t{100} << 20;

std::string otherSections() {
    const std::string block = "[Other]\r\nNormPos=188,162,861,636\r\nCurs_Value=1\r\n";
    std::string text;
    text.reserve(k100MB + block.size());
    while (text.size() < k100MB)
        text += block;
    return text;
}

class BigSettingsFile : public ::testing::TestWithParam<BigFileCase> {};

TEST_P(BigSettingsFile, ReadsAndChangesOnlyTheValue) {
    const BigFileCase& c = GetParam();
    TempFolder temp;
    const std::string file = temp.file("tariff.INI");
    writeBytes(file, c.before());
    const ProfileFile profile(file);

    EXPECT_EQ(profile.readString("TForm1", c.key, kDefault), c.readsAs);
    profile.writeString("TForm1", c.key, "28,5");
    EXPECT_EQ(profile.readString("TForm1", c.key, kDefault), "28,5");
    const std::string after = readBytes(file);
    const std::string expected = c.after();
    // Not EXPECT_EQ: a difference would print 100 MB.
    EXPECT_TRUE(after == expected)
        << "the file has " << after.size() << " bytes, not " << expected.size();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BigSettingsFile,
    ::testing::Values(
        BigFileCase{
            "SectionAfter100MB",
            [] { return otherSections() + "[TForm1]\r\nCurs_Value=12\r\n[Last]\r\nX=1\r\n"; },
            "Curs_Value", "12",
            [] { return otherSections() + "[TForm1]\r\nCurs_Value=28,5\r\n[Last]\r\nX=1\r\n"; }},
        BigFileCase{"KeyAppendedAfter100MB", [] { return otherSections() + "[TForm1]\r\nFlags=0"; },
                    "Ab_Value", kDefault,
                    [] { return otherSections() + "[TForm1]\r\nFlags=0\r\nAb_Value=28,5"; }},
        BigFileCase{
            "ValueOf100MB",
            [] { return "[TForm1]\nCurs_Value=" + std::string(k100MB, '7') + "\nAb_Value=15\n"; },
            "Curs_Value", std::string(1023, '7'),
            [] { return std::string("[TForm1]\nCurs_Value=28,5\nAb_Value=15\n"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A path of "./" steps: as long as wanted without deep folders. The system
// takes up to 4095 characters; the file's temporary twin beside it needs 8
// more.
struct PathLengthCase {
    const char* name;
    std::size_t length;
    bool saved;
};

class SettingsPathLength : public ::testing::TestWithParam<PathLengthCase> {};

TEST_P(SettingsPathLength, SavesOrRefusesClearly) {
    const PathLengthCase& c = GetParam();
    TempFolder temp;
    std::string path = temp.path().string() + "/";
    const std::string name = "tariff.INI";
    while (path.size() + name.size() < c.length)
        path += path.size() + name.size() + 2 <= c.length ? "./" : "/";
    path += name;
    ASSERT_EQ(path.size(), c.length);
    const ProfileFile profile(path);

    EXPECT_EQ(profile.readString("TForm1", "Flags", kDefault), kDefault);
    if (c.saved) {
        profile.writeString("TForm1", "Flags", "0");
        EXPECT_EQ(readBytes(temp.path() / name), "[TForm1]\nFlags=0\n");
        EXPECT_EQ(profile.readString("TForm1", "Flags", kDefault), "0");
        return;
    }
    try {
        profile.writeString("TForm1", "Flags", "0");
        ADD_FAILURE() << "saved";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), kRefused);
    }
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsPathLength,
                         ::testing::Values(PathLengthCase{"Long", 4000, true},
                                           PathLengthCase{"LongestWithRoomForTheTwin", 4087, true},
                                           PathLengthCase{"PastTheSystemLimit", 4096, false},
                                           PathLengthCase{"FarPastTheSystemLimit", 9000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A settings file that is no regular file: a named pipe nobody writes would
// hold a read forever, a device such as /dev/zero never ends. Both read as
// missing (in a child process, so that a read that never returns fails the
// test instead of holding it) and refuse a save.
struct SpecialFileCase {
    const char* name;
    std::function<void(const std::string& file)> make;
};

class SpecialSettingsFile : public ::testing::TestWithParam<SpecialFileCase> {};

TEST_P(SpecialSettingsFile, ReadsAsMissingAndRefusesASave) {
    TempFolder temp;
    const std::string file = temp.file("tariff.INI");
    GetParam().make(file);
    const ProfileFile profile(file);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(10);
        ::_exit(profile.readString("TForm1", "Flags", kDefault) == kDefault ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "the read ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the read found a value";

    try {
        profile.writeString("TForm1", "Flags", "0");
        ADD_FAILURE() << "saved";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), kRefused);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SpecialSettingsFile,
                         ::testing::Values(SpecialFileCase{"NamedPipe",
                                                           [](const std::string& file) {
                                                               ASSERT_EQ(
                                                                   ::mkfifo(file.c_str(), 0666), 0);
                                                           }},
                                           SpecialFileCase{"LinkToDevZero",
                                                           [](const std::string& file) {
                                                               fs::create_symlink("/dev/zero",
                                                                                  file);
                                                           }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A disk that fills up during a save (the file size limit stands in for
// it): the save is refused and the old file stays whole, with no temporary
// file left beside it. The child process takes the limit.
TEST(SettingsDiskFull, SaveRefusedOldFileKept) {
    TempFolder temp;
    const std::string file = temp.file("tariff.INI");
    const std::string old = "[TForm1]\nCurs_Value=28,5\n";
    writeBytes(file, old);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            ProfileFile(file).writeString("TForm1", "Curs_Value", std::string(100, '9'));
        } catch (const Error& e) {
            ::_exit(std::string(e.what()) == kRefused ? 0 : 1);
        }
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another message, 2: saved";
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1);
}

} // namespace
} // namespace tariff
