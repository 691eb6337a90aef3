// Names the save dialog may hand over that no ordinary test uses: a path at
// the system's length limit and a named pipe nobody reads. Each gives the
// whole report or a clear error, and never holds the program.

#include "core/files/file_error.h"
#include "core/files/full_path.h"
#include "core/results/report_writer.h"

#include "tests/support/examples.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace tariff {
namespace {

// folder/././.../report.txt, exactly `length` characters.
std::string nameOfLength(const std::string& folder, std::size_t length) {
    const std::string file = "report.txt";
    std::string name = folder + "/";
    while (name.size() + file.size() < length)
        name += name.size() + file.size() + 2 <= length ? "./" : "/";
    return name + file;
}

struct LengthCase {
    const char* name;
    std::size_t length;
    int code; // 0: saved
};

class ReportNameLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ReportNameLength, SavesUpToTheSystemLimit) {
    const LengthCase& c = GetParam();
    test::TempFolder folder;
    const std::string name = nameOfLength(folder.path().string(), c.length);
    ASSERT_EQ(name.size(), c.length);
    const ResultTable table = test::headedTable();

    if (c.code == 0) {
        writeReport(table, name);
        const std::string plain = folder.file("plain.txt");
        writeReport(table, plain);
        EXPECT_EQ(test::readBytes(folder.file("report.txt")), test::readBytes(plain));
        EXPECT_EQ(fullPath(name), folder.file("report.txt"));
        return;
    }
    try {
        writeReport(table, name);
        FAIL() << "saved";
    } catch (const FileError& e) {
        EXPECT_EQ(e.code(), c.code);
        EXPECT_EQ(e.what(), FileError::messageFor(c.code));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ReportNameLength,
                         ::testing::Values(LengthCase{"Longest", 4095, 0},
                                           LengthCase{"OneTooLong", 4096, 123}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the save in a child process, so that a save that never returns fails
// the test instead of holding it.
int savedCodeWithin(const std::string& name, std::chrono::seconds limit) {
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            writeReport(test::headedTable(), name);
            ::_exit(0);
        } catch (const FileError& e) {
            ::_exit(e.code() & 0xFF);
        }
    }
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

TEST(ReportNamedPipe, WithoutAReaderFailsAtOnce) {
    test::TempFolder folder;
    const std::string pipe = folder.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    // ERROR_NOT_READY: no one is at the other end.
    EXPECT_EQ(savedCodeWithin(pipe, std::chrono::seconds(10)), 21) << "-1: the save hangs";
}

} // namespace
} // namespace tariff
