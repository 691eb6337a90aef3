#include "core/document/recovery_copy.h"

#include "core/calc/error.h"
#include "core/tariff_file/tariff_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tariff {
namespace {

std::vector<std::string> namesIn(const std::string& file) {
    std::vector<std::string> names;
    for (const NamedTariff& tariff : readTariffFile(file, '.').tariffs)
        names.push_back(tariff.name);
    return names;
}

TEST(RecoveryCopy, KeepsTheTariffsInItsFileUntilForgotten) {
    test::TempFolder folder;
    const std::string copy = folder.file("tariff-compare-recovery.ini");
    RecoveryCopy recovery;
    EXPECT_EQ(recovery.path(), "");

    std::vector<NamedTariff> tariffs = {{"A", {}}, {"B", {}}};
    tariffs[1].params.monthlyFee = 7;
    recovery.keep(copy, tariffs);
    EXPECT_EQ(recovery.path(), copy);
    EXPECT_EQ(namesIn(copy), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(readTariffFile(copy, '.').tariffs[1].params.monthlyFee, 7);

    // Kept again: the same copy holds the tariffs as they are now.
    tariffs.push_back({"C", {}});
    recovery.keep(copy, tariffs);
    EXPECT_EQ(namesIn(copy), (std::vector<std::string>{"A", "B", "C"}));

    // A copy that cannot be written is not taken: the earlier one stays.
    EXPECT_THROW(recovery.keep(folder.file("missing/copy.ini"), tariffs), Error);
    EXPECT_EQ(recovery.path(), copy);
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing")));

    recovery.forget();
    EXPECT_EQ(recovery.path(), "");
    EXPECT_TRUE(std::filesystem::exists(copy)) << "removing it is the window's";

    recovery.adopt(copy);
    EXPECT_EQ(recovery.path(), copy);
}

} // namespace
} // namespace tariff
