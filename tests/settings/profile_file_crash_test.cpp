#include "core/settings/profile_file.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

namespace tariff {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

// A save killed at any moment leaves the old or the new file, never a torn
// one: a child process saves two values in turn as fast as it can and is
// killed at random moments, each time after it has replaced the file at
// least once more.
TEST(ProfileFileCrash, KilledSaveLeavesOldOrNewContents) {
    TempFolder folder;
    const std::string file = folder.file("tariff.INI");
    // Long values make each write take long enough to be hit in the middle.
    const std::string valueA(300000, '1');
    const std::string valueB(300000, '2');
    const std::string contentsA = "; mine\n[TForm1]\nCurs_Value=" + valueA + "\nAb_Value=15\n";
    const std::string contentsB = "; mine\n[TForm1]\nCurs_Value=" + valueB + "\nAb_Value=15\n";
    writeBytes(file, contentsA);

    std::mt19937 random(20261215);
    for (int round = 0; round < 30; ++round) {
        const std::string start = readBytes(file);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                ProfileFile profile(file);
                for (bool b = start == contentsA;; b = !b)
                    profile.writeString("TForm1", "Curs_Value", b ? valueB : valueA);
            } catch (...) {
            }
            ::_exit(2);
        }
        int status = 0;
        while (readBytes(file) == start) {
            ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the saving child stopped";
            ::usleep(200);
        }
        ::usleep(std::uniform_int_distribution<unsigned>(0, 5000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own";

        const std::string now = readBytes(file);
        ASSERT_TRUE(now == contentsA || now == contentsB)
            << "round " << round << ": torn file of " << now.size() << " bytes";
    }

    // The next start clears the temporary files the killed saves left.
    ProfileFile(file).contents();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
} // namespace tariff
