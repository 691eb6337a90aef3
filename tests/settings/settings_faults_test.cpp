// The settings file where the outside world is unkind: no home, a file or a
// locked folder where the settings folder should be, a file of 100 MB, a
// path past the system's limit. Reads then give their defaults and writes
// the one clear error, and nothing that was there is lost.

#include "settings/file_replace.h"
#include "settings/profile_file.h"
#include "settings/settings_location.h"

#include "calc/error.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

// The same where the file is written in place (it has a second name): its
// space, over the file size limit, is refused before its old bytes change.
TEST(SettingsDiskFull, InPlaceSaveRefusedOldFileKept) {
    TempFolder temp;
    const std::string file = temp.file("tariff.INI");
    const std::string old = "[TForm1]\nCurs_Value=28,5\n";
    writeBytes(file, old);
    fs::create_hard_link(file, temp.path() / "second.INI");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{24, 24}; // past the first difference, "28,5"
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
    EXPECT_EQ(readBytes(temp.path() / "second.INI"), old);
}

// Every entry below root as it is, links as links: a link's target, a
// file's bytes and mode, a folder's mode.
std::map<fs::path, std::string> entries(const fs::path& root) {
    std::map<fs::path, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        const std::string mode = std::to_string(info.st_mode & 07777);
        if (S_ISLNK(info.st_mode))
            tree[entry.path()] = "-> " + fs::read_symlink(entry.path()).string();
        else if (S_ISREG(info.st_mode))
            tree[entry.path()] = mode + " " + readBytes(entry.path());
        else
            tree[entry.path()] = mode + " <folder>";
    }
    return tree;
}

void expectSaveRefused(const std::string& file) {
    try {
        ProfileFile(file).writeString("TForm1", "Flags", "0");
        ADD_FAILURE() << "saved";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), kRefused);
    }
}

// A link that cannot be resolved (a loop, or more links than the system
// follows) reads as no file and refuses a save; no link becomes a file.
struct LinkCase {
    const char* name;
    std::function<void(const fs::path& folder)> make; // tariff.INI among others
};

class UnresolvableLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(UnresolvableLink, ReadsAsMissingAndRefusesASave) {
    TempFolder temp;
    GetParam().make(temp.path());
    const auto before = entries(temp.path());
    const std::string file = temp.file("tariff.INI");

    EXPECT_EQ(ProfileFile(file).contents().readString("TForm1", "Flags", kDefault), kDefault);
    expectSaveRefused(file);
    EXPECT_EQ(entries(temp.path()), before);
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
// read and saved, and every link stays a link.
TEST(LinkChain, FortyLinksAreFollowed) {
    TempFolder temp;
    chainOfLinks(temp.path(), 40);
    const ProfileFile profile(temp.file("tariff.INI"));
    EXPECT_EQ(profile.contents().readString("TForm1", "Flags", kDefault), "5");
    profile.writeString("TForm1", "Flags", "6");
    EXPECT_EQ(readBytes(temp.path() / "target.INI"), "[TForm1]\nFlags=6\n");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(temp.path() / "tariff.INI")));
}

// In a sticky folder that everyone may write, a link is followed only when
// it belongs to us or to the folder's owner, whatever the system's
// protected_symlinks setting says. The tests run as root and give links to
// another user with lchown.
constexpr uid_t kOtherUser = 4242; // no account of ours

struct PlantedLinkCase {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool followed;
};

class LinkInASharedFolder : public ::testing::TestWithParam<PlantedLinkCase> {};

TEST_P(LinkInASharedFolder, IsFollowedOnlyWhenTrusted) {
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

    if (c.followed) {
        EXPECT_EQ(profile.contents().readString("TForm1", "Flags", kDefault), "5");
        profile.writeString("TForm1", "Flags", "0");
        EXPECT_EQ(readBytes(secret), "[TForm1]\nFlags=0\n");
        return;
    }
    const auto before = entries(temp.path());
    EXPECT_EQ(profile.contents().readString("TForm1", "Flags", kDefault), kDefault);
    expectSaveRefused(link);
    EXPECT_EQ(entries(temp.path()), before);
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

// A save that works (the settings, an exported tariff file or chart) also
// removes the twins that killed saves of the same file left, and only them.
TEST(LeftoverTemporaries, RemovedByTheNextSave) {
    TempFolder temp;
    const fs::path folder = temp.path();
    writeBytes(folder / "export.ini", "[A]\n");
    writeBytes(folder / ".export.ini.a1B2c3", "[A]\nAb_");
    writeBytes(folder / ".other.ini.a1B2c3", "x");
    writeBytes(folder / ".export.ini.InUse1", "x");
    const int inUse = ::open((folder / ".export.ini.InUse1").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(inUse, LOCK_EX), 0);

    EXPECT_TRUE(replaceFileContents((folder / "export.ini").string(), "[B]\n"));
    ::close(inUse);

    EXPECT_EQ(readBytes(folder / "export.ini"), "[B]\n");
    EXPECT_FALSE(fs::exists(folder / ".export.ini.a1B2c3"));
    EXPECT_TRUE(fs::exists(folder / ".other.ini.a1B2c3"));
    EXPECT_TRUE(fs::exists(folder / ".export.ini.InUse1"));
}

// Where a new file would lose what the old one has, the file is written in
// place: a second name, extended attributes, an ACL, a folder that takes no
// new file while the file itself may be written.
struct KeptCase {
    const char* name;
    std::function<void(const fs::path& folder, const std::string& file)> prepare;
    std::function<void(const fs::path& folder, const std::string& file)> check;
};

class SettingsReplaceKeeps : public ::testing::TestWithParam<KeptCase> {};

ino_t inodeOf(const std::string& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0);
    return info.st_ino;
}

TEST_P(SettingsReplaceKeeps, WhatTheFileHad) {
    TempFolder temp;
    const fs::path folder = temp.path() / "config";
    fs::create_directory(folder);
    const std::string file = (folder / "tariff.INI").string();
    writeBytes(file, "[TForm1]\nFlags=5\n; a long comment that the new contents lack\n");
    GetParam().prepare(folder, file);
    const ino_t inode = inodeOf(file);

    ProfileFile(file).writeStrings("TForm1", std::vector<ProfileEntry>{{"Flags", "0"}});

    EXPECT_EQ(readBytes(file), "[TForm1]\nFlags=0\n; a long comment that the new contents lack\n");
    EXPECT_EQ(inodeOf(file), inode);
    GetParam().check(folder, file);
    ::chmod(folder.c_str(), 0700);
}

// system.posix_acl_access as the kernel stores it: version 2, then
// (tag, permissions, id) entries. user::rw- user:4242:r-- group::r--
// mask::r-- other::---
std::string aclBytes() {
    std::string bytes;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto entry = [&](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
        put32(tag | (static_cast<std::uint32_t>(perm) << 16));
        put32(id);
    };
    put32(2);
    entry(0x01, 6, 0xFFFFFFFF);
    entry(0x02, 4, kOtherUser);
    entry(0x04, 4, 0xFFFFFFFF);
    entry(0x10, 4, 0xFFFFFFFF);
    entry(0x20, 0, 0xFFFFFFFF);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsReplaceKeeps,
    ::testing::Values(
        KeptCase{"SecondName",
                 [](const fs::path& folder, const std::string& file) {
                     fs::create_hard_link(file, folder / "second.INI");
                 },
                 [](const fs::path& folder, const std::string& file) {
                     EXPECT_EQ(readBytes(folder / "second.INI"), readBytes(file));
                 }},
        KeptCase{"ExtendedAttribute",
                 [](const fs::path&, const std::string& file) {
                     if (::setxattr(file.c_str(), "user.note", "kept", 4, 0) != 0)
                         GTEST_SKIP() << "no extended attributes here";
                 },
                 [](const fs::path&, const std::string& file) {
                     char value[8] = {};
                     EXPECT_EQ(::getxattr(file.c_str(), "user.note", value, sizeof value), 4);
                     EXPECT_STREQ(value, "kept");
                 }},
        KeptCase{"AccessControlList",
                 [](const fs::path&, const std::string& file) {
                     const std::string acl = aclBytes();
                     if (::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(),
                                    0) != 0)
                         GTEST_SKIP() << "no ACLs here";
                 },
                 [](const fs::path&, const std::string& file) {
                     std::string acl(256, '\0');
                     const ssize_t size = ::getxattr(file.c_str(), "system.posix_acl_access",
                                                     acl.data(), acl.size());
                     ASSERT_GT(size, 0) << "the ACL is gone";
                     acl.resize(static_cast<std::size_t>(size));
                     EXPECT_EQ(acl, aclBytes());
                 }},
        KeptCase{"FolderTakesNoNewFile",
                 [](const fs::path& folder, const std::string&) { ::chmod(folder.c_str(), 0555); },
                 [](const fs::path& folder, const std::string&) {
                     EXPECT_EQ(
                         std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
                         1);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tariff
