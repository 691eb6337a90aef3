// The settings file where the outside world is unkind: no home, a file or a
// locked folder where the settings folder should be, a file of 100 MB, a
// path past the system's limit. Reads then give their defaults and writes
// the one clear error, and nothing that was there is lost.

#include "core/settings/profile_file.h"
#include "core/settings/settings_location.h"

#include "core/calc/error.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tariff {
namespace {

namespace fs = std::filesystem;
using test::folderSnapshot;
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
    const auto before = folderSnapshot(temp.path());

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
    EXPECT_EQ(folderSnapshot(temp.path()), before) << "a refused save changed something";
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

// A link that cannot be resolved (a loop, or more links than the system
// follows) reads as no file, and the read changes nothing. (That a save is
// refused is asked of every writer in tests/files/replace_cases_test.cpp.)
struct LinkCase {
    const char* name;
    std::function<void(const fs::path& folder)> make; // tariff.INI among others
};

class UnresolvableLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(UnresolvableLink, ReadsAsMissing) {
    TempFolder temp;
    GetParam().make(temp.path());
    const auto before = folderSnapshot(temp.path());
    const std::string file = temp.file("tariff.INI");

    EXPECT_EQ(ProfileFile(file).contents().readString("TForm1", "Flags", kDefault), kDefault);
    EXPECT_EQ(folderSnapshot(temp.path()), before);
}

// link<n> -> link<n-1> -> ... -> link1 -> target.INI
void chainOfLinks(const fs::path& folder, int links) {
    writeBytes(folder / "target.INI", "[TForm1]\nFlags=5\n");
    std::string previous = "target.INI";
    for (int i = 1; i < links; ++i) {
        const std::string name = "link" + std::to_string(i);
        fs::create_symlink(previous, folder / name);
        previous = name;
    }
    fs::create_symlink(previous, folder / "tariff.INI");
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnresolvableLink,
    ::testing::Values(LinkCase{"LoopOfTwo",
                               [](const fs::path& folder) {
                                   fs::create_symlink("b", folder / "a");
                                   fs::create_symlink("a", folder / "b");
                                   fs::create_symlink("a", folder / "tariff.INI");
                               }},
                      LinkCase{"ToItself",
                               [](const fs::path& folder) {
                                   fs::create_symlink("tariff.INI", folder / "tariff.INI");
                               }},
                      LinkCase{"LoopThroughAFolderLink",
                               [](const fs::path& folder) {
                                   fs::create_symlink("sub/tariff.INI", folder / "tariff.INI");
                                   fs::create_symlink(".", folder / "sub");
                               }},
                      LinkCase{"FortyOneLinks",
                               [](const fs::path& folder) { chainOfLinks(folder, 41); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Forty links are as many as the system follows: the file behind them is
// read.
TEST(LinkChain, FortyLinksAreFollowed) {
    TempFolder temp;
    chainOfLinks(temp.path(), 40);
    const ProfileFile profile(temp.file("tariff.INI"));
    EXPECT_EQ(profile.contents().readString("TForm1", "Flags", kDefault), "5");
}

// In a sticky folder that everyone may write, a link is followed for a read
// only when it belongs to us or to the folder's owner, whatever the system's
// protected_symlinks setting says. The tests run as root and give links to
// another user with lchown. (The same rule for saves is asked of every
// writer in tests/files/replace_cases_test.cpp.)
constexpr uid_t kOtherUser = 4242; // no account of ours

struct PlantedLinkCase {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool followed;
};

class LinkInASharedFolder : public ::testing::TestWithParam<PlantedLinkCase> {};

TEST_P(LinkInASharedFolder, IsFollowedForReadingOnlyWhenTrusted) {
    const PlantedLinkCase& c = GetParam();
    TempFolder temp;
    const fs::path shared = temp.path() / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    const fs::path secret = temp.path() / "secret";
    const std::string contents = "[TForm1]\nFlags=5\n";
    writeBytes(secret, contents);
    ::chmod(secret.c_str(), 0600);
    const std::string link = (shared / "tariff.INI").string();
    fs::create_symlink(secret, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    const ProfileFile profile(link);

    const auto before = folderSnapshot(temp.path());
    EXPECT_EQ(profile.contents().readString("TForm1", "Flags", kDefault),
              c.followed ? "5" : kDefault);
    EXPECT_EQ(folderSnapshot(temp.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkInASharedFolder,
    ::testing::Values(
        PlantedLinkCase{"AnotherUsersLinkInAStickyFolder", 01777, 0, kOtherUser, false},
        PlantedLinkCase{"OwnLinkInAStickyFolder", 01777, 0, 0, true},
        PlantedLinkCase{"FolderOwnersLinkInAStickyFolder", 01777, kOtherUser, kOtherUser, true},
        PlantedLinkCase{"AnotherUsersLinkInAPlainSharedFolder", 0777, 0, kOtherUser, true},
        PlantedLinkCase{"AnotherUsersLinkInAStickyFolderOnlyTheOwnerWrites", 01755, 0, kOtherUser,
                        true}),
    [](const auto& info) { return std::string(info.param.name); });

// A save killed part-way leaves its temporary twin behind; the next start
// (the first read of the settings) removes such twins, and only them.
TEST(LeftoverTemporaries, RemovedAtTheFirstRead) {
    TempFolder temp;
    const fs::path folder = temp.path();
    writeBytes(folder / "tariff.INI", "[TForm1]\nFlags=5\n");
    writeBytes(folder / "elsewhere", "not ours to remove\n");
    const std::vector<std::string> removed = {".tariff.INI.a1B2c3", ".tariff.INI.ZZZZZZ"};
    for (const std::string& name : removed)
        writeBytes(folder / name, "[TForm1]\nFlags=");
    const std::vector<std::string> kept = {
        ".tariff.INI.a1B2c",  ".tariff.INI.a1B2c3d", ".tariff.INI.a1B2-3",
        ".other.INI.a1B2c3",  "tariff.INI.a1B2c3",   ".tariff.INI.Linked",
        ".tariff.INI.Folder", ".tariff.INI.Others",  ".tariff.INI.InUse1",
    };
    writeBytes(folder / ".tariff.INI.a1B2c", "x");
    writeBytes(folder / ".tariff.INI.a1B2c3d", "x");
    writeBytes(folder / ".tariff.INI.a1B2-3", "x");
    writeBytes(folder / ".other.INI.a1B2c3", "x");
    writeBytes(folder / "tariff.INI.a1B2c3", "x");
    fs::create_symlink(folder / "elsewhere", folder / ".tariff.INI.Linked");
    fs::create_directory(folder / ".tariff.INI.Folder");
    writeBytes(folder / ".tariff.INI.Others", "x");
    ASSERT_EQ(::chown((folder / ".tariff.INI.Others").c_str(), kOtherUser, kOtherUser), 0);
    // A save in progress in another copy of the program holds its twin locked.
    writeBytes(folder / ".tariff.INI.InUse1", "x");
    const int inUse = ::open((folder / ".tariff.INI.InUse1").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(inUse, LOCK_EX), 0);

    const ProfileFile profile(folder.string() + "/tariff.INI");
    EXPECT_EQ(profile.readString("TForm1", "Flags", kDefault), "5");
    for (const std::string& name : removed) // a single key's read leaves them
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_EQ(profile.contents().readString("TForm1", "Flags", kDefault), "5");
    ::close(inUse);

    for (const std::string& name : removed)
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder / name))) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / name))) << name;
    EXPECT_EQ(readBytes(folder / "elsewhere"), "not ours to remove\n");
}

} // namespace
} // namespace tariff
