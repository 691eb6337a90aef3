#include "results/file_error.h"
#include "results/report_writer.h"

#include "tests/support/examples.h"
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
#include <string>

namespace tariff {
namespace {

namespace fs = std::filesystem;

const std::string kOldContent = "kept as it was\r\n";
constexpr uid_t kOtherUser = 4242; // no account of ours

std::size_t openDescriptors() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator{}));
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

struct Fixture {
    test::TempFolder folder;
    ResultTable table = test::headedTable();
    Descriptor held;   // a second holder of the file, when a case needs one
    LockHolder holder; // another process holding a lock, when a case needs one
};

struct FaultCase {
    const char* name;
    // Prepares the situation and returns the name to save under.
    std::function<std::string(Fixture&)> prepare;
    int code;
    const char* message;
    bool oldFileKept; // the name held kOldContent and must still hold it
};

std::string existingFile(Fixture& f, const char* name) {
    const std::string file = f.folder.file(name);
    test::writeBytes(file, kOldContent);
    return file;
}

class ReportFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ReportFault, FailsWithTheMessageAndLeaksNothing) {
    const FaultCase& c = GetParam();
    Fixture f;
    const std::string file = c.prepare(f);
    if (file.starts_with("/dev/") && !std::filesystem::exists(file)) {
        GTEST_SKIP() << file << " is missing here";
    }

    const std::size_t descriptors = openDescriptors();
    try {
        writeReport(f.table, file);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.code(), c.code);
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(openDescriptors(), descriptors);
    if (c.oldFileKept) {
        EXPECT_EQ(test::readBytes(file), kOldContent);
        // Nothing but what the case made: no temporary file is left.
        for (const auto& entry : fs::recursive_directory_iterator(f.folder.path()))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ReportFault,
    ::testing::Values(
        FaultCase{"MissingFolder",
                  [](Fixture& f) { return f.folder.file("no-such-folder/report.txt"); }, 3,
                  "Invalid filename", false},
        FaultCase{"FileAsFolder",
                  [](Fixture& f) { return existingFile(f, "plain") + "/report.txt"; }, 3,
                  "Invalid filename", false},
        FaultCase{"ReadOnlyFile",
                  [](Fixture& f) {
                      const std::string file = existingFile(f, "report.txt");
                      ::chmod(file.c_str(), 0444);
                      return file;
                  },
                  5, "File access denied", true},
        FaultCase{"NameIsAFolder",
                  [](Fixture& f) {
                      std::filesystem::create_directory(f.folder.path() / "folder");
                      return f.folder.file("folder");
                  },
                  5, "File access denied", false},
        FaultCase{"LockedByAnotherHolder",
                  [](Fixture& f) {
                      const std::string file = existingFile(f, "report.txt");
                      f.held = Descriptor(::open(file.c_str(), O_WRONLY | O_CLOEXEC));
                      EXPECT_EQ(::flock(f.held.get(), LOCK_EX | LOCK_NB), 0);
                      return file;
                  },
                  32, "I/O error 32", true},
        FaultCase{"PosixLockOfAnotherProcess",
                  [](Fixture& f) {
                      const std::string file = existingFile(f, "report.txt");
                      f.holder =
                          LockHolder(file, [](int fd) { return posixWriteLock(fd, F_SETLK); });
                      return file;
                  },
                  32, "I/O error 32", true},
        FaultCase{"LockfOfAnotherProcess",
                  [](Fixture& f) {
                      const std::string file = existingFile(f, "report.txt");
                      f.holder = LockHolder(file, [](int fd) { return ::lockf(fd, F_TLOCK, 0); });
                      return file;
                  },
                  32, "I/O error 32", true},
        FaultCase{"OpenFileDescriptionLock",
                  [](Fixture& f) {
                      const std::string file = existingFile(f, "report.txt");
                      f.held = Descriptor(::open(file.c_str(), O_RDWR | O_CLOEXEC));
                      EXPECT_EQ(posixWriteLock(f.held.get(), F_OFD_SETLK), 0);
                      return file;
                  },
                  32, "I/O error 32", true},
        FaultCase{"LinkOfAnotherUserInASharedStickyFolder",
                  [](Fixture& f) {
                      const std::string file = existingFile(f, "kept.txt");
                      const fs::path shared = f.folder.path() / "shared";
                      fs::create_directory(shared);
                      ::chmod(shared.c_str(), 01777);
                      fs::create_symlink(file, shared / "report.txt");
                      EXPECT_EQ(::lchown((shared / "report.txt").c_str(), kOtherUser, kOtherUser),
                                0);
                      return (shared / "report.txt").string();
                  },
                  5, "File access denied", true},
        FaultCase{"LinkLoop",
                  [](Fixture& f) {
                      fs::create_symlink("b", f.folder.path() / "a");
                      fs::create_symlink("a", f.folder.path() / "b");
                      return f.folder.file("a");
                  },
                  1921, "I/O error 1921", false},
        FaultCase{"DiskFull", [](Fixture&) { return std::string("/dev/full"); }, 112,
                  "I/O error 112", false},
        FaultCase{"NameStepTooLong",
                  [](Fixture& f) { return f.folder.file(std::string(4100, 'n')); }, 123,
                  "I/O error 123", false},
        FaultCase{"PathTooLong",
                  [](Fixture& f) {
                      std::string name;
                      while (name.size() < 4100)
                          name += "../" + f.folder.path().filename().string() + "/";
                      return f.folder.file(name + "report.txt");
                  },
                  123, "I/O error 123", false},
        FaultCase{"TextTheCodePageLacks",
                  [](Fixture& f) {
                      f.table.setCell(1, 1, "\xE6\x97\xA5"); // a CJK letter
                      return existingFile(f, "report.txt");
                  },
                  123, "I/O error 123", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The file size limit stops a write part-way; the child process takes the
// limit so the test process keeps none of it.
struct SizeLimitCase {
    const char* name;
    rlim_t limit;
};

class ReportSizeLimit : public ::testing::TestWithParam<SizeLimitCase> {};

TEST_P(ReportSizeLimit, KeepsEverythingWrittenBeforeTheFailure) {
    test::TempFolder folder;
    const ResultTable table = test::headedTable();
    const std::string whole = folder.file("whole.txt");
    writeReport(table, whole);
    const std::string cut = folder.file("cut.txt");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG
        const rlimit limit{GetParam().limit, GetParam().limit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            writeReport(table, cut);
        } catch (const FileError& e) {
            ::_exit(e.what() == std::string("I/O error 112") ? e.code() : 1);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 112) << "1: wrong message, 2: other error, 3: no error";
    EXPECT_EQ(test::readBytes(cut), test::readBytes(whole).substr(0, GetParam().limit));
}

// At 256 the third block is refused outright; at 300 the system takes 44 of
// its bytes, the writer goes on with the rest and only then is refused.
INSTANTIATE_TEST_SUITE_P(Limits, ReportSizeLimit,
                         ::testing::Values(SizeLimitCase{"TwoWholeBlocks", 256},
                                           SizeLimitCase{"ShortWriteThenRefused", 300}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save over an existing report that fails part-way (the file size limit
// stands in for a full disk) leaves the old report whole, with its mode,
// and no temporary file beside it.
TEST(ReportReplace, FailedSaveKeepsTheOldReport) {
    test::TempFolder folder;
    const std::string file = folder.file("report.txt");
    const std::string old = std::string(1000, 'x') + "\r\n";
    test::writeBytes(file, old);
    ::chmod(file.c_str(), 0640);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{256, 256};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            writeReport(test::headedTable(), file);
        } catch (const FileError& e) {
            ::_exit(e.what() == std::string("I/O error 112") ? e.code() : 1);
        }
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 112) << "1: wrong message, 3: no error";
    EXPECT_EQ(test::readBytes(file), old);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// The same where the report is not replaced by a rename: what a rename
// would lose (a second name, a folder that takes no new file) makes the save
// write in place, and a name of 250 bytes once did too (its twin's name was
// too long). The new contents are held aside until complete, so the limit
// stops the save before the old bytes change.
struct UnderLimitCase {
    const char* name;
    std::string file; // relative to the folder
    std::function<void(const fs::path& folder, const std::string& file)> prepare;
};

class ReportSaveUnderLimit : public ::testing::TestWithParam<UnderLimitCase> {};

TEST_P(ReportSaveUnderLimit, KeepsTheOldReport) {
    test::TempFolder folder;
    const std::string file = folder.file(GetParam().file);
    const std::string old = std::string(1000, 'x') + "\r\n";
    GetParam().prepare(folder.path(), file);
    test::writeBytes(file, old);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{256, 256};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            writeReport(test::headedTable(), file);
        } catch (const FileError& e) {
            ::_exit(e.what() == std::string("I/O error 112") ? e.code() : 1);
        }
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 112) << "1: wrong message, 3: no error";
    EXPECT_EQ(test::readBytes(file), old);
    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportSaveUnderLimit,
    ::testing::Values(UnderLimitCase{"SecondName", "report.txt",
                                     [](const fs::path& folder, const std::string& file) {
                                         test::writeBytes(file, "");
                                         fs::create_hard_link(file, folder / "second.txt");
                                     }},
                      UnderLimitCase{"FolderTakesNoNewFile", "locked/report.txt",
                                     [](const fs::path& folder, const std::string& file) {
                                         fs::create_directory(folder / "locked");
                                         test::writeBytes(file, "");
                                         ::chmod((folder / "locked").c_str(), 0555);
                                     }},
                      UnderLimitCase{"NameOf250Bytes", std::string(246, 'r') + ".txt",
                                     [](const fs::path&, const std::string&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A save killed part-way leaves its twin; the next save of the same report
// removes it, but not a twin that a save in progress holds locked nor the
// twins of other files.
TEST(ReportReplace, RemovesTheTwinsOfKilledSaves) {
    test::TempFolder folder;
    const std::string file = folder.file("report.txt");
    test::writeBytes(file, kOldContent);
    test::writeBytes(folder.file(".report.txt.a1B2c3"), "  Мин");
    test::writeBytes(folder.file(".report.txt.InUse1"), "  Мин");
    test::writeBytes(folder.file(".other.txt.a1B2c3"), "x");
    const Descriptor inUse(::open(folder.file(".report.txt.InUse1").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(inUse.get(), LOCK_EX), 0);

    writeReport(test::headedTable(), file);

    EXPECT_FALSE(fs::exists(folder.file(".report.txt.a1B2c3")));
    EXPECT_TRUE(fs::exists(folder.file(".report.txt.InUse1")));
    EXPECT_TRUE(fs::exists(folder.file(".other.txt.a1B2c3")));
}

// A save over an existing report keeps what the report had: its mode and
// owner when it is replaced; its other names and extended attributes, and
// the report itself in a folder that takes no new file, by writing in place.
struct KeptCase {
    const char* name;
    std::function<void(const fs::path& folder, const std::string& file)> prepare;
    std::function<void(const fs::path& folder, const std::string& file)> check;
};

class ReportReplaceKeeps : public ::testing::TestWithParam<KeptCase> {};

TEST_P(ReportReplaceKeeps, WhatTheOldReportHad) {
    test::TempFolder folder;
    const std::string file = folder.file("report.txt");
    const std::string expected = folder.file("expected.txt");
    writeReport(test::headedTable(), expected);
    test::writeBytes(file, kOldContent);
    GetParam().prepare(folder.path(), file);

    writeReport(test::headedTable(), file);

    EXPECT_EQ(test::readBytes(file), test::readBytes(expected));
    GetParam().check(folder.path(), file);
    ::chmod(folder.path().c_str(), 0700);
}

struct stat statOf(const std::string& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0);
    return info;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportReplaceKeeps,
    ::testing::Values(
        KeptCase{"ModeAndOwner",
                 [](const fs::path&, const std::string& file) {
                     ::chmod(file.c_str(), 0604);
                     ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherUser), 0);
                 },
                 [](const fs::path&, const std::string& file) {
                     const struct stat info = statOf(file);
                     EXPECT_EQ(info.st_mode & 07777, 0604u);
                     EXPECT_EQ(info.st_uid, kOtherUser);
                     EXPECT_EQ(info.st_gid, kOtherUser);
                 }},
        KeptCase{"SecondName",
                 [](const fs::path& folder, const std::string& file) {
                     fs::create_hard_link(file, folder / "second.txt");
                 },
                 [](const fs::path& folder, const std::string& file) {
                     EXPECT_EQ(test::readBytes(folder / "second.txt"), test::readBytes(file));
                     EXPECT_EQ(statOf(file).st_nlink, 2u);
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
        KeptCase{"FolderTakesNoNewFile",
                 [](const fs::path& folder, const std::string&) { ::chmod(folder.c_str(), 0555); },
                 [](const fs::path& folder, const std::string&) {
                     EXPECT_EQ(
                         std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
                         2); // the report and the expected one
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tariff
