#include "core/document/recent_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

TEST(RecentFiles, NewestFirstEachOnceUpToEight) {
    using Files = std::vector<std::string>;
    const struct {
        const char* name;
        Files stored;
        const char* added;
        Files result;
    } cases[] = {
        {"the first", {}, "/a", {"/a"}},
        {"a new one", {"/a", "/b"}, "/c", {"/c", "/a", "/b"}},
        {"one already there", {"/a", "/b", "/c"}, "/b", {"/b", "/a", "/c"}},
        {"the newest again", {"/a", "/b"}, "/a", {"/a", "/b"}},
        {"the ninth",
         {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"},
         "/9",
         {"/9", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
        {"one beyond the eighth, stored by hand",
         {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"},
         "/10",
         {"/10", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withRecentFile(c.stored, c.added), c.result) << c.name;
    EXPECT_EQ(shownRecentFiles({"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"}),
              (Files{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}));
    EXPECT_EQ(shownRecentFiles({"/1"}), Files{"/1"});
}

TEST(RecentFiles, AGoneFileIsTakenOutAndTheOthersKeepTheirOrder) {
    using Files = std::vector<std::string>;
    const struct {
        const char* name;
        Files stored;
        const char* removed;
        Files result;
    } cases[] = {
        {"the only one", {"/a"}, "/a", {}},
        {"in the middle", {"/a", "/b", "/c"}, "/b", {"/a", "/c"}},
        {"not there", {"/a", "/b"}, "/c", {"/a", "/b"}},
        {"a name that only starts the same", {"/a/b", "/a"}, "/a", {"/a/b"}},
        {"past the eighth, stored by hand, stays out",
         {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"},
         "/1",
         {"/2", "/3", "/4", "/5", "/6", "/7", "/8"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutRecentFile(c.stored, c.removed), c.result) << c.name;
}

} // namespace
} // namespace tariff
