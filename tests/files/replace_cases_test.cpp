// The one table of what a save over an existing file keeps: the new bytes
// land where they should and everything else the file had stays (its mode,
// owner, other names, attributes, the links to it), or the save is refused
// and nothing at all changes.

#include "tests/files/replace_cases.h"

#include "core/calc/error.h"
#include "core/files/file_error.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace tariff::test {

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 4242; // no account of ours

std::size_t openDescriptors() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
}

// An open descriptor, closed when the test ends.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Another process that holds a lock on a file until the test ends.
class LockHolder {
public:
    LockHolder() = default;
    LockHolder(const std::string& file, std::function<int(int fd)> lock) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
            const char result = fd >= 0 && lock(fd) == 0 ? 'y' : 'n';
            [[maybe_unused]] const ssize_t sent = ::write(ready[1], &result, 1);
            ::pause();
            ::_exit(0);
        }
        char result = 'n';
        if (m_pid > 0 && ::read(ready[0], &result, 1) != 1)
            result = 'n';
        EXPECT_EQ(result, 'y') << "the other process could not lock the file";
        ::close(ready[0]);
        ::close(ready[1]);
    }
    LockHolder& operator=(LockHolder&& other) noexcept {
        std::swap(m_pid, other.m_pid);
        return *this;
    }
    ~LockHolder() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

private:
    pid_t m_pid = -1;
};

int posixWriteLock(int fd, int command) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, command, &whole);
}

struct stat statOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info;
}

// The situation a row makes in a folder of its own.
struct Situation {
    explicit Situation(const FileWriter& w) : writer(w) {}

    // Puts the writer's old bytes under name (relative to the folder).
    fs::path existing(const std::string& name) const {
        writeBytes(folder.path() / name, writer.oldBytes);
        return folder.path() / name;
    }
    fs::path path(const std::string& name) const { return folder.path() / name; }

    const FileWriter& writer;
    TempFolder folder;
    std::string name = writer.fileName; // the name to save under
    fs::path file;     // where a save puts the new bytes: the name, or the file its links lead to
    Descriptor held;   // a second holder of the file, when a row needs one
    LockHolder holder; // another process holding a lock, when a row needs one
};

struct Row {
    const char* name;
    std::optional<Refused> refused; // none: the save goes through
    // Makes the situation and sets the name to save under and the file
    // a save writes.
    std::function<void(Situation&)> prepare;
    // What else holds after a save that went through.
    std::function<void(const Situation&)> check = [](const Situation&) {};
    // The save must write in place: a new file would lose what the old one
    // had.
    bool inPlace = false;
};

void plainFile(Situation& s) {
    s.file = s.existing(s.writer.fileName);
    s.name = s.file.string();
}

// The file in a subfolder of its own that takes no new file.
void inAFolderThatTakesNoNewFile(Situation& s) {
    fs::create_directory(s.path("locked"));
    s.file = s.existing(std::string("locked/") + s.writer.fileName);
    s.name = s.file.string();
    ::chmod(s.path("locked").c_str(), 0555);
}

void withASecondName(Situation& s) {
    plainFile(s);
    fs::create_hard_link(s.file, s.path("second"));
}

// name -> link<n-1> -> ... -> link1 -> target
void chainOfLinks(Situation& s, int links) {
    s.file = s.existing("target");
    std::string previous = "target";
    for (int i = 1; i < links; ++i) {
        const std::string link = "link" + std::to_string(i);
        fs::create_symlink(previous, s.path(link));
        previous = link;
    }
    s.name = s.path(s.writer.fileName).string();
    fs::create_symlink(previous, s.name);
}

// A link in a shared folder to a file outside it. In a sticky folder that
// everyone may write, a link is followed only when it belongs to us or to
// the folder's owner, whatever the system's protected_symlinks setting
// says; the tests run as root and give links to another user with lchown.
std::function<void(Situation&)> linkInASharedFolder(mode_t folderMode, uid_t folderOwner,
                                                    uid_t linkOwner) {
    return [=](Situation& s) {
        const fs::path shared = s.path("shared");
        fs::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), folderOwner, folderOwner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), folderMode), 0);
        s.file = s.existing("secret");
        ::chmod(s.file.c_str(), 0600);
        s.name = (shared / s.writer.fileName).string();
        fs::create_symlink(s.file, s.name);
        ASSERT_EQ(::lchown(s.name.c_str(), linkOwner, linkOwner), 0);
    };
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

std::function<void(Situation&)> lockedBy(std::function<void(Situation&)> lock) {
    return [lock](Situation& s) {
        plainFile(s);
        lock(s);
    };
}

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        // What a replace keeps.
        {"ModeAndOwner", std::nullopt,
         [](Situation& s) {
             plainFile(s);
             ::chmod(s.file.c_str(), 0604);
             ASSERT_EQ(::chown(s.file.c_str(), kOtherUser, kOtherUser), 0);
         },
         [](const Situation& s) {
             const struct stat info = statOf(s.file);
             EXPECT_EQ(info.st_mode & 07777, 0604u);
             EXPECT_EQ(info.st_uid, kOtherUser);
             EXPECT_EQ(info.st_gid, kOtherUser);
         }},
        {"LinkToAFileElsewhere", std::nullopt,
         [](Situation& s) {
             fs::create_directory(s.path("real"));
             s.file = s.existing(std::string("real/") + s.writer.fileName);
             s.name = s.path(s.writer.fileName).string();
             fs::create_symlink(std::string("real/") + s.writer.fileName, s.name);
         },
         [](const Situation& s) {
             ASSERT_TRUE(fs::is_symlink(fs::symlink_status(s.name)));
             EXPECT_EQ(fs::read_symlink(s.name), fs::path("real") / s.writer.fileName);
         }},
        // Forty links are as many as the system follows.
        {"FortyLinks", std::nullopt, [](Situation& s) { chainOfLinks(s, 40); },
         [](const Situation& s) { EXPECT_TRUE(fs::is_symlink(fs::symlink_status(s.name))); }},
        {"OwnLinkInAStickyFolder", std::nullopt, linkInASharedFolder(01777, 0, 0)},
        {"FolderOwnersLinkInAStickyFolder", std::nullopt,
         linkInASharedFolder(01777, kOtherUser, kOtherUser)},
        {"AnotherUsersLinkInAPlainSharedFolder", std::nullopt,
         linkInASharedFolder(0777, 0, kOtherUser)},
        {"AnotherUsersLinkInAStickyFolderOnlyTheOwnerWrites", std::nullopt,
         linkInASharedFolder(01755, 0, kOtherUser)},
        // What a new file would lose makes the save write in place.
        {"SecondName", std::nullopt, withASecondName,
         [](const Situation& s) {
             EXPECT_EQ(readBytes(s.path("second")), s.writer.newBytes());
             EXPECT_EQ(statOf(s.file).st_nlink, 2u);
             EXPECT_EQ(statOf(s.file).st_ino, statOf(s.path("second")).st_ino);
         },
         true},
        {"ExtendedAttribute", std::nullopt,
         [](Situation& s) {
             plainFile(s);
             if (::setxattr(s.file.c_str(), "user.note", "kept", 4, 0) != 0)
                 GTEST_SKIP() << "no extended attributes here";
         },
         [](const Situation& s) {
             char value[8] = {};
             EXPECT_EQ(::getxattr(s.file.c_str(), "user.note", value, sizeof value), 4);
             EXPECT_STREQ(value, "kept");
         },
         true},
        {"AccessControlList", std::nullopt,
         [](Situation& s) {
             plainFile(s);
             const std::string acl = aclBytes();
             if (::setxattr(s.file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) !=
                 0)
                 GTEST_SKIP() << "no ACLs here";
         },
         [](const Situation& s) {
             std::string acl(256, '\0');
             const ssize_t size =
                 ::getxattr(s.file.c_str(), "system.posix_acl_access", acl.data(), acl.size());
             ASSERT_GT(size, 0) << "the ACL is gone";
             acl.resize(static_cast<std::size_t>(size));
             EXPECT_EQ(acl, aclBytes());
         },
         true},
        {"FolderTakesNoNewFile", std::nullopt, inAFolderThatTakesNoNewFile,
         [](const Situation& s) {
             EXPECT_EQ(
                 std::distance(fs::directory_iterator(s.path("locked")), fs::directory_iterator()),
                 1);
         },
         true},
        // A save killed part-way leaves its twin; the next save of the same
        // file removes it, but not a twin that a save in progress holds
        // locked nor the twins of other files.
        {"TwinsOfKilledSaves", std::nullopt,
         [](Situation& s) {
             plainFile(s);
             const std::string twin = std::string(".") + s.writer.fileName + ".";
             writeBytes(s.path(twin + "a1B2c3"), s.writer.oldBytes.substr(0, 5));
             writeBytes(s.path(twin + "InUse1"), s.writer.oldBytes.substr(0, 5));
             writeBytes(s.path(".other.txt.a1B2c3"), "x");
             s.held = Descriptor(::open(s.path(twin + "InUse1").c_str(), O_RDONLY | O_CLOEXEC));
             ASSERT_EQ(::flock(s.held.get(), LOCK_EX), 0);
         },
         [](const Situation& s) {
             const std::string twin = std::string(".") + s.writer.fileName + ".";
             EXPECT_FALSE(fs::exists(s.path(twin + "a1B2c3")));
             EXPECT_TRUE(fs::exists(s.path(twin + "InUse1")));
             EXPECT_TRUE(fs::exists(s.path(".other.txt.a1B2c3")));
         }},

        // Refused before anything changes. A file another holder has locked
        // is refused by the report only (FileWriter::refusesLockedFiles):
        // the other writers save over it.
        {"ReadOnlyFile", Refused::readOnly,
         [](Situation& s) {
             plainFile(s);
             ::chmod(s.file.c_str(), 0444);
         }},
        {"LockedByAnotherHolder", Refused::locked, lockedBy([](Situation& s) {
             s.held = Descriptor(::open(s.file.c_str(), O_WRONLY | O_CLOEXEC));
             EXPECT_EQ(::flock(s.held.get(), LOCK_EX | LOCK_NB), 0);
         })},
        {"PosixLockOfAnotherProcess", Refused::locked, lockedBy([](Situation& s) {
             s.holder = LockHolder(s.file, [](int fd) { return posixWriteLock(fd, F_SETLK); });
         })},
        {"LockfOfAnotherProcess", Refused::locked, lockedBy([](Situation& s) {
             s.holder = LockHolder(s.file, [](int fd) { return ::lockf(fd, F_TLOCK, 0); });
         })},
        {"OpenFileDescriptionLock", Refused::locked, lockedBy([](Situation& s) {
             s.held = Descriptor(::open(s.file.c_str(), O_RDWR | O_CLOEXEC));
             EXPECT_EQ(posixWriteLock(s.held.get(), F_OFD_SETLK), 0);
         })},
        {"AnotherUsersLinkInAStickyFolder", Refused::untrustedLink,
         linkInASharedFolder(01777, 0, kOtherUser)},
        // Links that cannot be resolved: a loop, or more than the system
        // follows.
        {"LoopOfTwo", Refused::unresolvableLink,
         [](Situation& s) {
             s.name = s.path(s.writer.fileName).string();
             fs::create_symlink("other", s.name);
             fs::create_symlink(s.writer.fileName, s.path("other"));
         }},
        {"LinkIntoALoop", Refused::unresolvableLink,
         [](Situation& s) {
             s.name = s.path(s.writer.fileName).string();
             fs::create_symlink("b", s.path("a"));
             fs::create_symlink("a", s.path("b"));
             fs::create_symlink("a", s.name);
         }},
        {"LinkToItself", Refused::unresolvableLink,
         [](Situation& s) {
             s.name = s.path(s.writer.fileName).string();
             fs::create_symlink(s.writer.fileName, s.name);
         }},
        {"LoopThroughAFolderLink", Refused::unresolvableLink,
         [](Situation& s) {
             s.name = s.path(s.writer.fileName).string();
             fs::create_symlink(std::string("sub/") + s.writer.fileName, s.name);
             fs::create_symlink(".", s.path("sub"));
         }},
        {"FortyOneLinks", Refused::unresolvableLink, [](Situation& s) { chainOfLinks(s, 41); }},
        // A disk that fills up during the save (the file size limit stands
        // in for it) stops the save before a byte of the old file changes,
        // whether the file is replaced or written in place.
        {"DiskFillsDuringAReplace", Refused::diskFull,
         [](Situation& s) {
             plainFile(s);
             ::chmod(s.file.c_str(), 0640);
         }},
        {"DiskFillsWritingASecondNameInPlace", Refused::diskFull, withASecondName},
        {"DiskFillsInAFolderThatTakesNoNewFile", Refused::diskFull, inAFolderThatTakesNoNewFile},
        // Its twin's name would be too long, which once made the save
        // write in place.
        {"DiskFillsUnderANameOf250Bytes", Refused::diskFull,
         [](Situation& s) {
             s.file = s.existing(std::string(246, 'r') + ".txt");
             s.name = s.file.string();
         }},
    };
    return table;
}

// Saves in a child process under the file size limit; the child's exit
// status tells what happened.
enum SavedUnderLimit { refusedAsExpected, anotherMessage, anotherException, saved };

int saveUnderTheSizeLimit(const FileWriter& writer, const std::string& name, rlim_t limit) {
    const Refusal expected = writer.refusal(Refused::diskFull, fs::path(name).filename());
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG
        const rlimit rl{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        try {
            writer.save(name);
        } catch (const FileError& e) {
            ::_exit(e.what() == expected.message && e.code() == expected.code ? refusedAsExpected
                                                                              : anotherMessage);
        } catch (const Error& e) {
            ::_exit(e.what() == expected.message && expected.code == 0 ? refusedAsExpected
                                                                       : anotherMessage);
        } catch (...) {
            ::_exit(anotherException);
        }
        ::_exit(saved);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void expectRefusal(const FileWriter& writer, const std::string& name, Refused why) {
    const Refusal expected = writer.refusal(why, fs::path(name).filename());
    try {
        writer.save(name);
        ADD_FAILURE() << "saved";
    } catch (const Error& e) {
        EXPECT_EQ(e.what(), expected.message);
        if (expected.code != 0) {
            const auto* fileError = dynamic_cast<const FileError*>(&e);
            ASSERT_NE(fileError, nullptr) << "not a file error";
            EXPECT_EQ(fileError->code(), expected.code);
        }
    }
}

} // namespace

std::vector<ReplaceParam> replaceCasesFor(const FileWriter& writer) {
    std::vector<ReplaceParam> params;
    for (std::size_t row = 0; row < rows().size(); ++row)
        params.push_back({writer, row});
    return params;
}

std::string replaceCaseName(const ::testing::TestParamInfo<ReplaceParam>& info) {
    return rows()[info.param.row].name;
}

void PrintTo(const ReplaceParam& param, std::ostream* out) {
    *out << param.writer.name << ' ' << rows()[param.row].name;
}

TEST_P(ReplaceCase, KeepsWhatItShould) {
    const FileWriter& writer = GetParam().writer;
    const Row& row = rows()[GetParam().row];
    Situation s(writer);
    row.prepare(s);
    if (HasFatalFailure() || IsSkipped())
        return;
    const auto before = folderSnapshot(s.folder.path());
    const std::size_t descriptors = openDescriptors();
    const bool refused =
        row.refused && (*row.refused != Refused::locked || writer.refusesLockedFiles);

    if (refused && *row.refused == Refused::diskFull) {
        // Past the first difference and short of the new bytes.
        const std::string newBytes = writer.newBytes();
        const rlim_t limit = writer.oldBytes.size() - 1;
        ASSERT_GT(newBytes.size(), limit);
        ASSERT_LT(std::ranges::mismatch(writer.oldBytes, newBytes).in1 - writer.oldBytes.begin(),
                  static_cast<std::ptrdiff_t>(limit));
        EXPECT_EQ(saveUnderTheSizeLimit(writer, s.name, limit), refusedAsExpected)
            << "1: another message, 2: another exception, 3: saved";
    } else if (refused) {
        expectRefusal(writer, s.name, *row.refused);
    } else {
        const ino_t inode = statOf(s.file).st_ino;
        writer.save(s.name);
        EXPECT_EQ(readBytes(s.file), writer.newBytes());
        for (const auto& [path, was] : folderSnapshot(s.folder.path()))
            EXPECT_TRUE(before.contains(path)) << "left behind: " << path;
        if (row.inPlace) {
            EXPECT_EQ(statOf(s.file).st_ino, inode) << "replaced by a new file";
        }
        row.check(s);
    }
    EXPECT_EQ(openDescriptors(), descriptors);
    if (refused) {
        EXPECT_EQ(folderSnapshot(s.folder.path()), before) << "a refused save changed something";
    }
}

} // namespace tariff::test
