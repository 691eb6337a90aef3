// A save stopped before finish() (an exception unwinding the writer, out of
// memory) changes nothing: an existing file keeps its contents under each
// of its names, and a name that held no file still holds none.
#include "core/files/file_save.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tariff {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "kept as it was\r\n";

struct StoppedCase {
    const char* name;
    const char* file; // relative to the folder
    // Makes what was there before; false: nothing was.
    std::function<bool(const fs::path& folder, const std::string& file)> prepare;
};

bool oldFile(const fs::path&, const std::string& file) {
    test::writeBytes(file, kOld);
    return true;
}

const StoppedCase kStoppedCases[] = {
    {"ReplacedFile", "report.txt", oldFile},
    {"FileWithASecondName", "report.txt",
     [](const fs::path& folder, const std::string& file) {
         test::writeBytes(file, kOld);
         fs::create_hard_link(file, folder / "second.txt");
         return true;
     }},
    {"FileInAFolderThatTakesNoNewFile", "locked/report.txt",
     [](const fs::path& folder, const std::string& file) {
         fs::create_directory(folder / "locked");
         test::writeBytes(file, kOld);
         ::chmod((folder / "locked").c_str(), 0555);
         return true;
     }},
    {"NewFile", "report.txt", [](const fs::path&, const std::string&) { return false; }},
};

std::vector<std::string> allFiles(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            found.push_back(fs::relative(entry.path(), folder).string());
    std::sort(found.begin(), found.end());
    return found;
}

class StoppedSave : public ::testing::TestWithParam<StoppedCase> {};

TEST_P(StoppedSave, ChangesNothing) {
    const StoppedCase& c = GetParam();
    test::TempFolder folder;
    const std::string file = folder.file(c.file);
    const bool existed = c.prepare(folder.path(), file);
    const std::vector<std::string> before = allFiles(folder.path());
    {
        FileSave save(file, FileSave::NewFile::appearsWhenComplete);
        save.write(std::string(100000, 'n'));
    }
    EXPECT_EQ(allFiles(folder.path()), before);
    if (existed) {
        EXPECT_EQ(test::readBytes(file), kOld);
    }
    if (fs::exists(folder.path() / "second.txt")) {
        EXPECT_EQ(test::readBytes(folder.path() / "second.txt"), kOld);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoppedSave, ::testing::ValuesIn(kStoppedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tariff
