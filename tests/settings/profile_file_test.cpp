#include "core/settings/profile_file.h"

#include "core/calc/error.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tariff {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempFolder;
using test::writeBytes;

const fs::path kData = TARIFF_SETTINGS_DATA;

// One write into <name>.before.ini (no such file: the file does not exist
// yet) must give <name>.after.ini byte for byte.
struct GoldenWrite {
    const char* name;
    const char* key;
    const char* value;
};

class ProfileWriteGolden : public ::testing::TestWithParam<GoldenWrite> {};

TEST_P(ProfileWriteGolden, ChangesOnlyTheOneValue) {
    const GoldenWrite& c = GetParam();
    TempFolder folder;
    const fs::path before = kData / (std::string(c.name) + ".before.ini");
    const std::string file = folder.file("tariff.INI");
    if (fs::exists(before))
        fs::copy_file(before, file);

    ProfileFile(file).writeString("TForm1", c.key, c.value);

    EXPECT_EQ(readBytes(file), readBytes(kData / (std::string(c.name) + ".after.ini")));
    EXPECT_EQ(ProfileFile(file).readString("TForm1", c.key, "missing"), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Golden, ProfileWriteGolden,
    ::testing::Values(
        GoldenWrite{"replace_in_place", "Curs_Value", "60"},
        GoldenWrite{"append_key", "NormPos", "188,162,861,636"},
        GoldenWrite{"new_section", "Flags", "0"}, GoldenWrite{"crlf", "ShowCmd", "1"},
        GoldenWrite{"crlf_new_section", "Flags", "0"},
        GoldenWrite{"no_final_newline", "ShowCmd", "3"},
        GoldenWrite{"no_final_newline_new_section", "Flags", "0"},
        GoldenWrite{"no_final_newline_replace", "Flags", "12"},
        GoldenWrite{"empty_section_last", "Flags", "0"},
        GoldenWrite{"case_insensitive", "Flags", "0"},
        GoldenWrite{"duplicates_first_wins", "ShowCmd", "3"},
        GoldenWrite{"mixed_line_endings", "Flags", "-1"}, GoldenWrite{"nul_bytes", "ShowCmd", "1"},
        GoldenWrite{"empty_file", "Flags", "0"}, GoldenWrite{"new_file", "Flags", "0"},
        GoldenWrite{"lone_cr_at_end", "ShowCmd", "1"},
        GoldenWrite{"keys_before_any_section", "Flags", "0"},
        GoldenWrite{"utf8_bom", "Curs_Value", "60"}, GoldenWrite{"utf8_bom_only", "Flags", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole save in the order the form storage writes it.
const std::vector<ProfileEntry> kFullSave = {
    {"Flags", "0"},
    {"ShowCmd", "1"},
    {"MinMaxPos", "0,0,0,0"},
    {"NormPos", "188,162,861,636"},
    {"Ab_Value", "15"},
    {"Curs_Value", "28,5"},
    {"InDay_Value", "0,05"},
    {"InNight_Value", "0,025"},
    {"InPoint_Value", "60"},
    {"InTotal_Value", "30"},
    {"InNightProc_Value", "10"},
    {"InFree_Value", "5"},
    {"OutDay_Value", "0,1"},
    {"OutNight_Value", "0,05"},
    {"OutNightProc_Value", "10"},
    {"OutPoint_Value", "60"},
    {"OutFree_Value", "5"},
};

// Key by key, into a file that holds keys and sections of its own.
TEST(ProfileFile, FullSaveKeepsForeignKeysAndAppendsInOrder) {
    TempFolder folder;
    const std::string file = folder.file("tariff.INI");
    fs::copy_file(kData / "full_save.before.ini", file);
    ProfileFile profile(file);
    for (const auto& [key, value] : kFullSave)
        profile.writeString("TForm1", key, value);
    EXPECT_EQ(readBytes(file), readBytes(kData / "full_save.after.ini"));
}

// The same save as one batch: the file is replaced once, with the same bytes.
TEST(ProfileFile, FullSaveInOneBatchGivesTheSameFile) {
    TempFolder folder;
    const std::string file = folder.file("tariff.INI");
    fs::copy_file(kData / "full_save.before.ini", file);
    ProfileFile(file).writeStrings("TForm1", kFullSave);
    EXPECT_EQ(readBytes(file), readBytes(kData / "full_save.after.ini"));
}

// A batch must give what its writes one by one give, on every kind of file:
// keys that exist, keys added by an earlier entry of the same batch, a key
// written twice, names in another letter case, a section that is missing.
class ProfileBatchMatchesSingleWrites : public ::testing::TestWithParam<const char*> {};

TEST_P(ProfileBatchMatchesSingleWrites, OnEveryGoldenFile) {
    const std::vector<ProfileEntry> entries = {
        {"Flags", "7"},        {"NewKey", "a"}, {"ShowCmd", "2"},         {"newkey", "b"},
        {"Curs_Value", "1,5"}, {"Flags", "-1"}, {" NormPos ", "1,2,3,4"}, {"Empty", ""},
    };
    const fs::path before = kData / (std::string(GetParam()) + ".before.ini");
    for (const char* section : {"TForm1", "tform1", "Other"}) {
        TempFolder folder;
        const std::string single = folder.file("single.INI");
        const std::string batch = folder.file("batch.INI");
        if (fs::exists(before)) {
            fs::copy_file(before, single);
            fs::copy_file(before, batch);
        }
        for (const ProfileEntry& entry : entries)
            ProfileFile(single).writeString(section, entry.key, entry.value);
        ProfileFile(batch).writeStrings(section, entries);
        EXPECT_EQ(readBytes(batch), readBytes(single)) << "section " << section;
    }
}

INSTANTIATE_TEST_SUITE_P(Golden, ProfileBatchMatchesSingleWrites,
                         ::testing::Values("replace_in_place", "append_key", "new_section", "crlf",
                                           "crlf_new_section", "no_final_newline",
                                           "no_final_newline_new_section", "empty_section_last",
                                           "case_insensitive", "duplicates_first_wins",
                                           "mixed_line_endings", "nul_bytes", "empty_file",
                                           "new_file", "lone_cr_at_end", "keys_before_any_section",
                                           "full_save", "utf8_bom", "utf8_bom_only"));

TEST(ProfileFile, EmptyBatchCreatesNothing) {
    TempFolder folder;
    const std::string file = folder.file("tariff.INI");
    ProfileFile(file).writeStrings("TForm1", {});
    EXPECT_FALSE(fs::exists(file));
}

struct ReadCase {
    const char* name;
    const char* contents; // nullptr: no file
    const char* section;
    const char* key;
    const char* expected; // the default is "dflt"
};

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsTheValueOrGivesTheDefault) {
    const ReadCase& c = GetParam();
    TempFolder folder;
    const std::string file = folder.file("tariff.INI");
    if (c.contents != nullptr)
        writeBytes(file, c.contents);
    EXPECT_EQ(ProfileFile(file).readString(c.section, c.key, "dflt"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(
        ReadCase{"plain", "[TForm1]\nFlags=5\n", "TForm1", "Flags", "5"},
        ReadCase{"no_file", nullptr, "TForm1", "Flags", "dflt"},
        ReadCase{"no_section", "[Other]\nFlags=5\n", "TForm1", "Flags", "dflt"},
        ReadCase{"no_key", "[TForm1]\nShowCmd=1\n", "TForm1", "Flags", "dflt"},
        ReadCase{"key_in_other_section", "[TForm1]\n[B]\nFlags=5\n", "TForm1", "Flags", "dflt"},
        ReadCase{"key_before_sections", "Flags=5\n[TForm1]\n", "TForm1", "Flags", "dflt"},
        ReadCase{"letter_case", "[tFORM1]\nfLaGs=5\n", "TForm1", "FLAGS", "5"},
        ReadCase{"blanks_around_names", " [ TForm1 ] \n \tFlags \t= 5\n", "TForm1", "Flags", "5"},
        ReadCase{"blanks_around_value", "[TForm1]\nNormPos=\t 1, 2 ,3 \t\n", "TForm1", "NormPos",
                 "1, 2 ,3"},
        ReadCase{"empty_value", "[TForm1]\nFlags=\n", "TForm1", "Flags", ""},
        ReadCase{"crlf", "[TForm1]\r\nFlags=5\r\n", "TForm1", "Flags", "5"},
        ReadCase{"no_final_newline", "[TForm1]\nFlags=5", "TForm1", "Flags", "5"},
        ReadCase{"equals_in_value", "[TForm1]\nFlags=a=b\n", "TForm1", "Flags", "a=b"},
        ReadCase{"first_key_wins", "[TForm1]\nFlags=1\nFLAGS=2\n", "TForm1", "Flags", "1"},
        ReadCase{"first_section_wins", "[TForm1]\nA=1\n[TForm1]\nFlags=2\n", "TForm1", "Flags",
                 "dflt"},
        ReadCase{"unclosed_header_is_no_section", "[TForm1]\n[B\nFlags=5\n", "TForm1", "Flags",
                 "5"},
        ReadCase{"comment_is_no_key", "[TForm1]\n;Flags=5\n", "TForm1", "Flags", "dflt"},
        ReadCase{"utf8_bom", "\xEF\xBB\xBF[TForm1]\r\nFlags=5\r\n", "TForm1", "Flags", "5"},
        ReadCase{"utf8_bom_before_blanks", "\xEF\xBB\xBF [TForm1]\nFlags=5\n", "TForm1", "Flags",
                 "5"},
        ReadCase{"utf8_bom_only_at_the_start", "\n\xEF\xBB\xBF[TForm1]\nFlags=5\n", "TForm1",
                 "Flags", "dflt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileFile, ReadsOnlyTheFirst1023Characters) {
    TempFolder folder;
    const std::string file = folder.file("tariff.INI");
    const std::string longValue = std::string(1023, '7') + "89";
    writeBytes(file, "[TForm1]\nCurs_Value=" + longValue + "\n");
    EXPECT_EQ(ProfileFile(file).readString("TForm1", "Curs_Value", ""), std::string(1023, '7'));
    EXPECT_EQ(ProfileFile(file).readString("TForm1", "Ab_Value", longValue),
              std::string(1023, '7'));
}

TEST(ProfileFile, SurvivesArbitraryBytes) {
    TempFolder folder;
    const std::string file = folder.file("tariff.INI");
    std::string junk;
    for (int i = 0; i < 200000; ++i)
        junk += static_cast<char>((i * 7919) % 256);
    writeBytes(file, junk + "\n[TForm1]\nFlags=5");
    ProfileFile profile(file);
    EXPECT_EQ(profile.readString("TForm1", "Flags", ""), "5");
    profile.writeString("TForm1", "ShowCmd", "1");
    EXPECT_EQ(readBytes(file), junk + "\n[TForm1]\nFlags=5\nShowCmd=1");
}

TEST(ProfileFile, KeepsPermissionBits) {
    TempFolder folder;
    const std::string file = folder.file("tariff.INI");
    writeBytes(file, "[TForm1]\n");
    ::chmod(file.c_str(), 0640);
    ProfileFile(file).writeString("TForm1", "Flags", "0");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ProfileFile, WritesThroughASymbolicLink) {
    TempFolder folder;
    fs::create_directory(folder.path() / "real");
    const std::string target = folder.file("real/tariff.INI");
    const std::string link = folder.file("tariff.INI");
    writeBytes(target, "[TForm1]\nFlags=1\n");
    fs::create_symlink("real/tariff.INI", link);

    ProfileFile(link).writeString("TForm1", "Flags", "2");

    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(readBytes(target), "[TForm1]\nFlags=2\n");
    EXPECT_EQ(ProfileFile(link).readString("TForm1", "Flags", ""), "2");
}

TEST(ProfileFile, FirstWriteThroughADanglingLinkCreatesItsTarget) {
    TempFolder folder;
    const std::string link = folder.file("tariff.INI");
    fs::create_symlink(folder.file("elsewhere.INI"), link);
    ProfileFile(link).writeString("TForm1", "Flags", "0");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(readBytes(folder.file("elsewhere.INI")), "[TForm1]\nFlags=0\n");
}

// Every refused write names the file without its folder and changes nothing.
void expectWriteRefused(const std::string& file, const char* message) {
    try {
        ProfileFile(file).writeString("TForm1", "Flags", "0");
        ADD_FAILURE() << "write succeeded";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), message);
    }
}

TEST(ProfileFile, ReadOnlyFileIsRefusedAndUnchanged) {
    TempFolder folder;
    const std::string file = folder.file("tariff.INI");
    const std::string contents = "[TForm1]\r\nFlags=1\r\n";
    writeBytes(file, contents);
    ::chmod(file.c_str(), 0444);

    expectWriteRefused(file, "Unable to write to tariff.INI");

    EXPECT_EQ(readBytes(file), contents);
    EXPECT_EQ(ProfileFile(file).readString("TForm1", "Flags", ""), "1");
    EXPECT_EQ(fs::directory_iterator(folder.path())->path(), fs::path(file)); // no temp left
}

// A refused batch is refused as a whole: not one of its keys is written.
TEST(ProfileFile, RefusedBatchLeavesTheFileUnchanged) {
    TempFolder folder;
    const std::string file = folder.file("tariff.INI");
    const std::string contents = "[TForm1]\nFlags=1\n";
    writeBytes(file, contents);
    ::chmod(file.c_str(), 0444);
    const std::vector<ProfileEntry> entries = {{"Flags", "0"}, {"ShowCmd", "1"}};
    try {
        ProfileFile(file).writeStrings("TForm1", entries);
        ADD_FAILURE() << "write succeeded";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Unable to write to tariff.INI");
    }
    EXPECT_EQ(readBytes(file), contents);
    EXPECT_EQ(fs::directory_iterator(folder.path())->path(), fs::path(file)); // no temp left
}

TEST(ProfileFile, FolderWithoutWritePermissionIsRefused) {
    TempFolder folder;
    fs::create_directory(folder.path() / "locked");
    ::chmod(folder.file("locked").c_str(), 0555);
    expectWriteRefused(folder.file("locked/Tariff.INI"), "Unable to write to Tariff.INI");
    EXPECT_TRUE(fs::is_empty(folder.path() / "locked"));
}

TEST(ProfileFile, MissingFolderIsRefused) {
    TempFolder folder;
    expectWriteRefused(folder.file("no/such/folder/My.Rates.INI"),
                       "Unable to write to My.Rates.INI");
    EXPECT_FALSE(fs::exists(folder.path() / "no"));
}

TEST(ProfileFile, FolderInPlaceOfTheFileIsRefused) {
    TempFolder folder;
    fs::create_directory(folder.path() / "tariff.INI");
    expectWriteRefused(folder.file("tariff.INI"), "Unable to write to tariff.INI");
    EXPECT_EQ(ProfileFile(folder.file("tariff.INI")).readString("TForm1", "Flags", "d"), "d");
}

} // namespace
} // namespace tariff
