// The real tariff-report binary writing its result where things go wrong: a
// full disk (the file size limit stands in for it, as "ulimit -f" sets it),
// a reader that goes away, a standard output made non-blocking, no memory.
#include "tests/report_cli/run_report.h"
#include "tests/report_cli/tariff_ini.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace tariff {
namespace {

namespace fs = std::filesystem;

using test::ReportProcess;
using test::ReportRun;
using test::ReportSetup;
using test::runReport;
using test::TempFolder;
using test::writeBytes;

// The old contents of an output file: a CSV of 3,630 bytes.
const std::string kOldReport = [] {
    std::string csv;
    while (csv.size() < 3630)
        csv += "10,10.9,21.5,A\r\n";
    return csv.substr(0, 3628) + "\r\n";
}();

// 20 tariffs compared as JSON: some 30 KB, far over the 2 KiB of "ulimit -f 2".
constexpr int kTariffs = 20;
constexpr rlim_t kTwoKib = 2048;

// Every hidden file under folder: what a save may leave (the run's own
// output files are gone once it has been waited for).
std::vector<std::string> hiddenFiles(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().starts_with("."))
            found.push_back(entry.path().filename().string());
    return found;
}

ino_t inodeOf(const std::string& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0);
    return info.st_ino;
}

// A name of 250 bytes: its twin ".NAME.XXXXXX" would be 258.
const std::string kLongName = std::string(246, 'r') + ".csv";

struct FullDiskCase {
    const char* name;
    std::string output; // -o, relative to the folder
    // Makes what was there before the run; false: nothing was.
    std::function<bool(const fs::path& folder, const std::string& output)> prepare;
};

bool oldReport(const fs::path&, const std::string& output) {
    writeBytes(output, kOldReport);
    return true;
}

const FullDiskCase kFullDiskCases[] = {
    {"ReplacedFile", "rep.csv", oldReport},
    {"FileWithASecondHardName", "hl.csv",
     [](const fs::path& folder, const std::string& output) {
         writeBytes(output, kOldReport);
         fs::create_hard_link(output, folder / "hl2.csv");
         return true;
     }},
    {"FileInAFolderThatTakesNoNewFile", "locked/rep.csv",
     [](const fs::path& folder, const std::string& output) {
         fs::create_directory(folder / "locked");
         writeBytes(output, kOldReport);
         ::chmod((folder / "locked").c_str(), 0555);
         return true;
     }},
    {"FileWithA250ByteName", kLongName, oldReport},
    {"NewFile", "new.json", [](const fs::path&, const std::string&) { return false; }},
};

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

// Exit 3 with the disk-full error, the old file as it was (under each of
// its names), no new file and no temporary one.
TEST_P(FullDisk, LeavesTheOldFileWholeAndNothingElse) {
    const FullDiskCase& c = GetParam();
    TempFolder folder;
    writeBytes(folder.file("t20.ini"), test::manyTariffsIni(kTariffs));
    const std::string output = folder.file(c.output);
    const bool existed = c.prepare(folder.path(), output);

    ReportSetup setup;
    setup.fileSizeLimit = kTwoKib;
    const ReportRun run =
        runReport(folder, {"compare", "--format", "json", "-o", c.output, "t20.ini"}, setup);

    EXPECT_EQ(run.status, 3) << "-1: killed";
    EXPECT_EQ(run.err, c.output + ": I/O error 112.\n");
    if (existed) {
        EXPECT_EQ(test::readBytes(output), kOldReport);
    } else {
        EXPECT_FALSE(fs::exists(output));
    }
    if (fs::exists(folder.path() / "hl2.csv")) {
        EXPECT_EQ(test::readBytes(folder.path() / "hl2.csv"), kOldReport);
    }
    EXPECT_EQ(hiddenFiles(folder.path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, FullDisk, ::testing::ValuesIn(kFullDiskCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same files written without a limit: each gets the whole result, a
// second name sees it too, and a long name is replaced by a rename (a new
// file) rather than written in place.
TEST_P(FullDisk, WithRoomTheResultIsWritten) {
    const FullDiskCase& c = GetParam();
    TempFolder folder;
    writeBytes(folder.file("t20.ini"), test::manyTariffsIni(kTariffs));
    const std::string output = folder.file(c.output);
    c.prepare(folder.path(), output);
    const ino_t before = fs::exists(output) ? inodeOf(output) : 0;

    const ReportRun run =
        runReport(folder, {"compare", "--format", "json", "-o", c.output, "t20.ini"});

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string written = test::readBytes(output);
    EXPECT_EQ(nlohmann::json::parse(written)["tariffs"].size(), std::size_t{kTariffs});
    if (fs::exists(folder.path() / "hl2.csv")) {
        EXPECT_EQ(test::readBytes(folder.path() / "hl2.csv"), written);
    }
    if (c.output == kLongName) {
        EXPECT_NE(inodeOf(output), before);
    }
    EXPECT_EQ(hiddenFiles(folder.path()), std::vector<std::string>{});
}

// A run killed while saving leaves its twin; the next run that saves the
// same file removes it, but not a twin another run holds locked (a save in
// progress) nor the twins of other files.
TEST(KilledSave, ItsTwinIsRemovedByTheNextSaveOfTheFile) {
    for (const std::string& output : {std::string("rep.csv"), kLongName}) {
        SCOPED_TRACE(output);
        TempFolder folder;
        writeBytes(folder.file("t.ini"), test::manyTariffsIni(2));
        writeBytes(folder.file(output), kOldReport);
        // A twin's name: the file's, cut to leave room, between dots.
        const std::string prefix = "." + output.substr(0, 247) + ".";
        writeBytes(folder.file(prefix + "a1B2c3"), "{\"levels\":[10,");
        writeBytes(folder.file(prefix + "InUse1"), "{\"levels\":[10,");
        writeBytes(folder.file(".other.csv.a1B2c3"), "x");
        const int inUse = ::open(folder.file(prefix + "InUse1").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(inUse, LOCK_EX), 0);

        const ReportRun run =
            runReport(folder, {"compare", "--format", "csv", "-o", output, "t.ini"});
        ::close(inUse);

        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(test::readBytes(folder.file(output))
                        .starts_with("minutes,T0,T1,cheapest,currency\r\n"));
        EXPECT_FALSE(fs::exists(folder.file(prefix + "a1B2c3")));
        EXPECT_TRUE(fs::exists(folder.file(prefix + "InUse1")));
        EXPECT_TRUE(fs::exists(folder.file(".other.csv.a1B2c3")));
    }
}

// A pipe whose two ends the test holds; closed when the test ends.
class Pipe {
public:
    Pipe() { EXPECT_EQ(::pipe2(m_ends, O_CLOEXEC), 0); }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    int read() const { return m_ends[0]; }
    int write() const { return m_ends[1]; }
    void closeRead() { closeEnd(0); }
    void closeWrite() { closeEnd(1); }

private:
    void closeEnd(int end) {
        if (m_ends[end] >= 0)
            ::close(m_ends[end]);
        m_ends[end] = -1;
    }
    int m_ends[2] = {-1, -1};
};

// Some 1.3 MB of JSON: far more than a pipe holds.
constexpr int kManyTariffs = 200;

TEST(BrokenPipe, StandardOutputWhoseReaderLeftIsAnError) {
    TempFolder folder;
    writeBytes(folder.file("many.ini"), test::manyTariffsIni(kManyTariffs));
    Pipe pipe;
    ReportSetup setup;
    setup.standardOutput = pipe.write();
    ReportProcess process(folder, {"compare", "--format", "json", "many.ini"}, setup);
    pipe.closeWrite();
    char first = 0;
    EXPECT_EQ(::read(pipe.read(), &first, 1), 1); // as "| head -c1" does
    pipe.closeRead();

    const ReportRun run = process.wait();
    EXPECT_EQ(run.status, 3) << "-1: killed by SIGPIPE";
    EXPECT_EQ(run.err, "stdout: I/O error 109.\n");
}

TEST(BrokenPipe, NamedPipeWhoseReaderLeftIsAnError) {
    TempFolder folder;
    writeBytes(folder.file("many.ini"), test::manyTariffsIni(kManyTariffs));
    const std::string fifo = folder.file("out.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int capacity = ::fcntl(reader, F_GETPIPE_SZ);

    ReportProcess process(folder, {"compare", "--format", "json", "-o", "out.fifo", "many.ini"});
    // The reader goes away once the pipe is full, so the program is in the
    // middle of writing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int held = 0;
    while ((::ioctl(reader, FIONREAD, &held) != 0 || held < capacity) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(held, capacity);
    ::close(reader);

    const ReportRun run = process.wait();
    EXPECT_EQ(run.status, 3) << "-1: killed by SIGPIPE";
    EXPECT_EQ(run.err, "out.fifo: I/O error 109.\n");
}

// Another process (a shell's job, a terminal program) may set the shared
// standard output non-blocking: the program waits for room instead of
// failing with EAGAIN.
TEST(NonBlockingStandardOutput, GetsTheWholeResult) {
    TempFolder folder;
    writeBytes(folder.file("many.ini"), test::manyTariffsIni(kManyTariffs));
    Pipe pipe;
    ASSERT_EQ(::fcntl(pipe.write(), F_SETFL, O_NONBLOCK), 0);
    ReportSetup setup;
    setup.standardOutput = pipe.write();
    ReportProcess process(folder, {"compare", "--format", "json", "many.ini"}, setup);
    pipe.closeWrite();

    std::string out;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe.read(), buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            out.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
        // A slow reader: the pipe fills up and the writer has to wait.
        if (out.size() < 256 * 1024)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const ReportRun run = process.wait();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(nlohmann::json::parse(out)["tariffs"].size(), std::size_t{kManyTariffs});
}

// Out of memory ("ulimit -v") is reported as an error with the window's
// text for it.
TEST(OutOfMemory, IsAnErrorNotAnAbort) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer needs more address space than any limit leaves";
#else
    TempFolder folder;
    // A file of 1 GiB that takes no disk: reading it needs the memory.
    {
        const int fd =
            ::open(folder.file("huge.ini").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
        ::close(fd);
    }
    ReportSetup setup;
    setup.addressSpaceLimit = rlim_t{256} << 20;
    const ReportRun run = runReport(folder, {"huge.ini"}, setup);
    EXPECT_EQ(run.status, 3) << "-1: aborted";
    EXPECT_EQ(run.err, "Out of memory.\n");
#endif
}

} // namespace
} // namespace tariff
