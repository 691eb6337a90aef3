// The report's own faults: the names it refuses, each with the program's
// error code, and what a new report keeps of a failed save. What a save over
// an existing report keeps is asked of every writer in
// tests/files/replace_cases_test.cpp.

#include "core/files/file_error.h"
#include "core/results/report_writer.h"

#include "tests/support/examples.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace tariff {
namespace {

namespace fs = std::filesystem;

const std::string kOldContent = "kept as it was\r\n";

std::size_t openDescriptors() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator{}));
}

struct Fixture {
    test::TempFolder folder;
    ResultTable table = test::headedTable();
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
    ::testing::Values(FaultCase{"MissingFolder",
                                [](Fixture& f) {
                                    return f.folder.file("no-such-folder/report.txt");
                                },
                                3, "Invalid filename", false},
                      FaultCase{"FileAsFolder",
                                [](Fixture& f) { return existingFile(f, "plain") + "/report.txt"; },
                                3, "Invalid filename", false},
                      FaultCase{"NameIsAFolder",
                                [](Fixture& f) {
                                    std::filesystem::create_directory(f.folder.path() / "folder");
                                    return f.folder.file("folder");
                                },
                                5, "File access denied", false},
                      FaultCase{"DiskFull", [](Fixture&) { return std::string("/dev/full"); }, 112,
                                "I/O error 112", false},
                      FaultCase{"NameStepTooLong",
                                [](Fixture& f) { return f.folder.file(std::string(4100, 'n')); },
                                123, "I/O error 123", false},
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

} // namespace
} // namespace tariff
