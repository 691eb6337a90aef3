#include "core/tariff_file/tariff_file.h"

#include "core/files/file_error.h"
#include "core/settings/ini_text.h"
#include "core/settings/stored_keys.h"
#include "tests/support/examples.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tariff {
namespace {

// The window's settings file for the worked example, as a save writes it
// where the separator is ",".
constexpr const char* kWorkedExampleIni = "[TForm1]\r\n"
                                          "Flags=0\r\n"
                                          "ShowCmd=1\r\n"
                                          "MinMaxPos=0,0,0,0\r\n"
                                          "NormPos=188,162,861,636\r\n"
                                          "Ab_Value=10\r\n"
                                          "Curs_Value=28,2\r\n"
                                          "InDay_Value=0,05\r\n"
                                          "InNight_Value=0,05\r\n"
                                          "InPoint_Value=30\r\n"
                                          "InTotal_Value=50\r\n"
                                          "InNightProc_Value=0\r\n"
                                          "InFree_Value=10\r\n"
                                          "OutDay_Value=0,1\r\n"
                                          "OutNight_Value=0,05\r\n"
                                          "OutNightProc_Value=20\r\n"
                                          "OutPoint_Value=60\r\n"
                                          "OutFree_Value=0\r\n";

void expectSameParameters(const TariffParameters& a, const TariffParameters& b) {
    for (const TariffTerm& field : inputTerms())
        EXPECT_EQ(field.valueIn(a), field.valueIn(b)) << field.name;
}

TEST(TariffFile, TheWindowsSettingsFileIsOneTariffNamedAfterTheFile) {
    test::TempFolder folder;
    const std::string path = folder.file("tariff.INI");
    test::writeBytes(path, kWorkedExampleIni);
    const auto tariffs = readTariffFile(path, ',').tariffs;
    ASSERT_EQ(tariffs.size(), 1u);
    EXPECT_EQ(tariffs[0].name, "tariff");
    expectSameParameters(tariffs[0].params, test::workedExample());
}

// A section's keys are matched without regard to ASCII letter case: no two
// terms, nor a term and the separator, may share one.
TEST(TariffFile, EveryTermHasAKeyOfItsOwn) {
    std::vector<std::string> keys{std::string(kDecimalSeparatorKey)};
    for (const TariffTerm& term : tariffTerms())
        keys.push_back(termKey(term));
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j)
            EXPECT_FALSE(sameIniName(keys[i], keys[j])) << keys[i] << " " << keys[j];
    EXPECT_EQ(termKey(tariffTerm("OutNightProc")), "OutNightProc_Value");
    EXPECT_EQ(termKey(tariffTerm("OutGraceSeconds")), "OutGraceSeconds");
}

TEST(TariffFile, EverySectionWithAValueKeyIsATariffInFileOrder) {
    const TariffFileContents contents = tariffFileContents("[Other]\nkey=1\n"
                                                           "[Мой тариф]\nAb_Value=15\n"
                                                           "[tform1]\ncurs_value=30\n"
                                                           "[Мой тариф]\nAb_Value=99\n",
                                                           "rates", '.');
    const auto& tariffs = contents.tariffs;
    ASSERT_EQ(tariffs.size(), 3u);
    EXPECT_EQ(tariffs[0].name, "Мой тариф");
    EXPECT_EQ(tariffs[0].params.monthlyFee, 15);
    EXPECT_EQ(tariffs[1].name, "rates");
    EXPECT_EQ(tariffs[1].params.exchangeRate, 30);
    // A second section of a name is a tariff too, renamed as the window
    // renames a second tariff of one name.
    EXPECT_EQ(tariffs[2].name, "Мой тариф (2)");
    EXPECT_EQ(tariffs[2].params.monthlyFee, 99);
    EXPECT_EQ(contents.notices,
              std::vector<std::string>{"Имя тарифа в файле повторяется; второй тариф прочитан под "
                                       "именем «Мой тариф (2)»."});
}

TEST(TariffFile, SectionsOfOneNameAreAllReadUnderUniqueNames) {
    const struct {
        const char* name;
        const char* bytes;
        std::vector<std::string> names;
    } cases[] = {
        {"letter case",
         "[A]\nAb_Value=1\n[a]\nAb_Value=2\n[A]\nAb_Value=3\n",
         {"A", "a (2)", "A (3)"}},
        {"a suffixed name already there",
         "[A (2)]\nAb_Value=1\n[A]\nAb_Value=2\n[A]\nAb_Value=3\n",
         {"A (2)", "A", "A (3)"}},
        {"the window's section twice",
         "[TForm1]\nAb_Value=1\n[TFORM1]\nAb_Value=2\n",
         {"rates", "rates (2)"}},
        {"the window's section after one named as the file",
         "[Rates]\nAb_Value=1\n[TForm1]\nAb_Value=2\n",
         {"Rates", "rates (2)"}},
        // Names that would not read back as a section: as the window mends them.
        {"empty name", "[]\nAb_Value=1\n[ ]\nAb_Value=2\n", {"Тариф", "Тариф (2)"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const NamedTariff& tariff : tariffFileContents(c.bytes, "rates", '.').tariffs)
            names.push_back(tariff.name);
        EXPECT_EQ(names, c.names) << c.name;
    }
}

TEST(TariffFile, ManyRenamedTariffsAreNamedInOneNotice) {
    std::string bytes;
    for (int i = 0; i < 8; ++i)
        bytes += "[T]\nAb_Value=1\n";
    const TariffFileContents contents = tariffFileContents(bytes, "x", '.');
    ASSERT_EQ(contents.tariffs.size(), 8u);
    EXPECT_EQ(contents.tariffs[7].name, "T (8)");
    EXPECT_EQ(contents.notices,
              std::vector<std::string>{"Имена тарифов в файле повторяются; повторы прочитаны под "
                                       "именами «T (2)», «T (3)», «T (4)», «T (5)», «T (6)» и ещё "
                                       "2."});
}

TEST(TariffFile, ValuesAreReadAsTheWindowsFieldsReadThem) {
    const auto tariffs = tariffFileContents("[T]\n"
                                            "Curs_Value= 28,75 \n" // one decimal: 28.8
                                            "OutPoint_Value=2,5\n" // whole: 3
                                            "InNight_Value=abc\n"
                                            "InFree_Value=\n",
                                            "", ',')
                             .tariffs;
    ASSERT_EQ(tariffs.size(), 1u);
    const TariffParameters& p = tariffs[0].params;
    EXPECT_EQ(p.exchangeRate, 28.8L);
    EXPECT_EQ(p.outgoing.billingUnitSeconds, 3);
    EXPECT_EQ(p.incoming.nightPrice, 0);
    EXPECT_EQ(p.incoming.graceShare, 0);
    EXPECT_EQ(p.monthlyFee, 0); // missing
}

// A file reads the same under any locale: a section's recorded separator
// reads its values; without one the reader's separator does, and a value
// that converts only with the other separator is read with that one and
// said.
TEST(TariffFile, ValuesReadWithTheRecordedSeparatorOrTheOneTheyConvertWith) {
    const std::string pointNotice =
        "Числа записаны с десятичным разделителем «.», а не «,», и прочитаны с ним.";
    const std::string commaNotice =
        "Числа записаны с десятичным разделителем «,», а не «.», и прочитаны с ним.";
    const struct {
        const char* name;
        const char* bytes;
        char reader;
        Extended rate; // Curs_Value, one decimal
        Extended fee;  // Ab_Value, one decimal, of the last tariff
        std::vector<std::string> notices;
    } cases[] = {
        {"recorded point, comma reader",
         "[T]\nDecimalSeparator=.\nCurs_Value=28.5\nAb_Value=1.5\n",
         ',',
         28.5L,
         1.5L,
         {}},
        {"recorded comma, point reader",
         "[T]\nCurs_Value=28,5\nAb_Value=1,5\ndecimalseparator = ,\n",
         '.',
         28.5L,
         1.5L,
         {}},
        {"unrecorded, the reader's", "[T]\nCurs_Value=28,5\nAb_Value=10\n", ',', 28.5L, 10, {}},
        {"unrecorded point, comma reader",
         "[T]\nCurs_Value=28.5\nAb_Value=10\n",
         ',',
         28.5L,
         10,
         {pointNotice}},
        {"unrecorded comma, point reader (the C locale)",
         "[TForm1]\r\nCurs_Value=28,5\r\n",
         '.',
         28.5L,
         0,
         {commaNotice}},
        {"recorded point, a comma typed in",
         "[T]\nDecimalSeparator=.\nCurs_Value=28,5\n",
         ',',
         28.5L,
         0,
         {commaNotice}},
        {"an unknown record is the reader's",
         "[T]\nDecimalSeparator=;\nCurs_Value=28,5\n",
         ',',
         28.5L,
         0,
         {}},
        {"both in two sections",
         "[A]\nCurs_Value=28.5\n[B]\nDecimalSeparator=.\nAb_Value=1,5\n",
         ',',
         28.5L,
         1.5L,
         {pointNotice, commaNotice}},
    };
    for (const auto& c : cases) {
        const TariffFileContents contents = tariffFileContents(c.bytes, "x", c.reader);
        ASSERT_FALSE(contents.tariffs.empty()) << c.name;
        EXPECT_EQ(contents.tariffs[0].params.exchangeRate, c.rate) << c.name;
        EXPECT_EQ(contents.tariffs.back().params.monthlyFee, c.fee) << c.name;
        EXPECT_EQ(contents.notices, c.notices) << c.name;
    }
}

TEST(TariffFile, NoTariffInAnEmptyFileOrOneWithoutValueKeys) {
    EXPECT_TRUE(tariffFileContents("", "x", '.').tariffs.empty());
    EXPECT_TRUE(
        tariffFileContents("[TForm1]\nFlags=0\nNormPos=1,2,3,4\n", "x", '.').tariffs.empty());
}

TEST(TariffFile, ReadingAFileWithoutATariffIsAnError) {
    test::TempFolder folder;
    for (const char* bytes : {"", "[TForm1]\r\nFlags=0\r\n", "\xFF\xFE"}) {
        test::writeBytes(folder.file("none.ini"), bytes);
        try {
            readTariffFile(folder.file("none.ini"), '.');
            ADD_FAILURE() << "no error for " << bytes;
        } catch (const NoTariffError& error) {
            EXPECT_EQ(error.message(), "В файле нет ни одного тарифа");
        }
    }
}

// UTF-16 with its byte-order mark, old Macintosh line ends and the
// calculator's code page read as the UTF-8 file with LF would.
TEST(TariffFile, EncodingsAndLineEndsOfOtherSystemsAreRead) {
    const std::string windows1251Notice =
        "Файл записан не в кодировке UTF-8 и прочитан в кодировке Windows-1251.";
    auto utf16 = [](std::string_view ascii, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char c : ascii)
            bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* tariffName;
        std::vector<std::string> notices;
    } cases[] = {
        {"UTF-8 with LF", "[A]\nAb_Value=5\nCurs_Value=2.5\n", "A", {}},
        {"UTF-8 with a byte-order mark and CR LF",
         "\xEF\xBB\xBF[A]\r\nAb_Value=5\r\nCurs_Value=2.5\r\n",
         "A",
         {}},
        {"CR alone", "[A]\rAb_Value=5\rCurs_Value=2.5\r", "A", {}},
        {"UTF-16 LE", utf16("[A]\r\nAb_Value=5\r\nCurs_Value=2.5\r\n", false), "A", {}},
        {"UTF-16 BE", utf16("[A]\r\nAb_Value=5\r\nCurs_Value=2.5\r\n", true), "A", {}},
        {"UTF-16 LE Cyrillic",
         std::string("\xFF\xFE[\0\x21\x04\x42\x04]\0\n\0", 12) +
             utf16("Ab_Value=5\nCurs_Value=2.5\n", false).substr(2),
         "Ст",
         {}},
        {"Windows-1251",
         "[\xD1\xF2\xE0\xF0\xF2]\r\nAb_Value=5\r\nCurs_Value=2.5\r\n",
         "Старт",
         {windows1251Notice}},
    };
    for (const auto& c : cases) {
        const TariffFileContents contents = tariffFileContents(c.bytes, "x", '.');
        ASSERT_EQ(contents.tariffs.size(), 1u) << c.name;
        EXPECT_EQ(contents.tariffs[0].name, c.tariffName) << c.name;
        EXPECT_EQ(contents.tariffs[0].params.monthlyFee, 5) << c.name;
        EXPECT_EQ(contents.tariffs[0].params.exchangeRate, 2.5L) << c.name;
        EXPECT_EQ(contents.notices, c.notices) << c.name;
    }
    // A file's name in the code page names the window's section.
    EXPECT_EQ(
        tariffFileContents("[TForm1]\nAb_Value=1\n", "\xD1\xF2\xE0\xF0\xF2", '.').tariffs[0].name,
        "Старт");
}

TEST(TariffFile, ForeignContentIsWhatSavingTheTariffsWouldLose) {
    const struct {
        const char* name;
        const char* bytes;
        bool foreign;
    } cases[] = {
        {"tariffs only", "[A]\nDecimalSeparator=.\nAb_Value=1\n\n  \n[B]\nCurs_Value=2\n", false},
        {"keys in any case, blanks around", "[A]\n  ab_VALUE = 1 \n", false},
        {"the calculator's own section", "[tform1]\nAb_Value=1\n", true},
        {"a section without a tariff's key", "[A]\nAb_Value=1\n[Notes]\n", true},
        {"a key a tariff does not have", "[A]\nAb_Value=1\nColour=red\n", true},
        {"a key twice", "[A]\nAb_Value=1\nAb_Value=2\n", true},
        {"a line that is not INI", "[A]\nAb_Value=1\n; note\n", true},
        {"a line before the first section", "; note\n[A]\nAb_Value=1\n", true},
        {"text after a section's name", "[A] note\nAb_Value=1\n", true},
        {"a separator that is none", "[A]\nDecimalSeparator=x\nAb_Value=1\n", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tariffFileContents(c.bytes, "x", '.').hasForeignContent, c.foreign) << c.name;
}

// Reading is linear in the sections (timed in bench/); here only that every
// one of many is read.
TEST(TariffFile, TwoHundredThousandSectionsAreAllRead) {
    constexpr int kSections = 200'000;
    std::string bytes;
    for (int i = 0; i < kSections; ++i)
        bytes += "[T" + std::to_string(i) + "]\nAb_Value=" + std::to_string(i % 1000) + "\n";
    const auto tariffs = tariffFileContents(bytes, "x", '.').tariffs;
    ASSERT_EQ(tariffs.size(), std::size_t{kSections});
    EXPECT_EQ(tariffs[123'456].name, "T123456");
    EXPECT_EQ(tariffs[123'456].params.monthlyFee, 456);
    EXPECT_EQ(tariffs.back().name, "T199999");
}

TEST(TariffFile, TwoPathsOfOneFileHaveOneIdentity) {
    test::TempFolder folder;
    test::writeBytes(folder.file("a.ini"), "[A]\nAb_Value=1\n");
    test::writeBytes(folder.file("b.ini"), "[A]\nAb_Value=1\n");
    std::filesystem::create_symlink("a.ini", folder.path() / "link.ini");
    const FileIdentity a = readTariffFile(folder.file("a.ini"), '.').identity;
    EXPECT_EQ(readTariffFile(folder.path().string() + "/./a.ini", '.').identity, a);
    EXPECT_EQ(readTariffFile(folder.file("link.ini"), '.').identity, a);
    EXPECT_NE(readTariffFile(folder.file("b.ini"), '.').identity, a);
}

TEST(TariffFile, AFileThatCannotBeReadGivesTheWindowsFileError) {
    test::TempFolder folder;
    try {
        readTariffFile(folder.file("missing.ini"), '.');
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.message(), "File not found");
    }
    try {
        readTariffFile(folder.path().string(), '.');
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.message(), "File access denied");
    }
}

// What cannot be read as a file gives the window's file error, promptly: the
// read runs in a child process (with an alarm), so that one that blocks, as
// on a named pipe nobody writes, or never ends, as on /dev/zero, fails the
// test instead of holding it.
constexpr uid_t kOtherUser = 4242; // no account of ours

struct UnreadableCase {
    const char* name;
    std::function<std::string(const std::filesystem::path& folder)> make; // gives the path
    const char* message;
};

class UnreadableTariffFile : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableTariffFile, GivesTheWindowsFileError) {
    test::TempFolder folder;
    const std::string path = GetParam().make(folder.path());
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(10);
        std::string message = "no error";
        try {
            readTariffFile(path, '.');
        } catch (const Error& error) {
            message = error.message();
        }
        const bool written = ::write(pipe[1], message.data(), message.size()) ==
                             static_cast<ssize_t>(message.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string message;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "the read ended by signal " << WTERMSIG(status);
    EXPECT_EQ(message, GetParam().message);
}

// A link planted by another user in a shared sticky folder, as in /tmp.
std::string plantedLink(const std::filesystem::path& folder) {
    const std::filesystem::path shared = folder / "shared";
    std::filesystem::create_directory(shared);
    std::filesystem::permissions(shared, static_cast<std::filesystem::perms>(01777));
    test::writeBytes(folder / "rates.ini", "[A]\nAb_Value=1\n");
    const std::filesystem::path link = shared / "rates.ini";
    std::filesystem::create_symlink(folder / "rates.ini", link);
    if (::lchown(link.c_str(), kOtherUser, kOtherUser) != 0)
        ADD_FAILURE() << "lchown: the tests run as root";
    return link.string();
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableTariffFile,
    ::testing::Values(
        UnreadableCase{"Missing", [](const auto& f) { return (f / "missing.ini").string(); },
                       "File not found"},
        UnreadableCase{"MissingFolder",
                       [](const auto& f) { return (f / "none" / "rates.ini").string(); },
                       "File not found"},
        UnreadableCase{"Folder", [](const auto& f) { return f.string(); }, "File access denied"},
        UnreadableCase{"NamedPipeNobodyWrites",
                       [](const auto& f) {
                           const std::string fifo = (f / "rates.ini").string();
                           EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
                           return fifo;
                       },
                       "File access denied"},
        UnreadableCase{"LinkToDevZero",
                       [](const auto& f) {
                           std::filesystem::create_symlink("/dev/zero", f / "rates.ini");
                           return (f / "rates.ini").string();
                       },
                       "File access denied"},
        UnreadableCase{"LinkLoop",
                       [](const auto& f) {
                           std::filesystem::create_symlink("b.ini", f / "a.ini");
                           std::filesystem::create_symlink("a.ini", f / "b.ini");
                           return (f / "a.ini").string();
                       },
                       "I/O error 1921"},
        UnreadableCase{"AnotherUsersLinkInAStickyFolder", plantedLink, "File access denied"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TariffFile, StemIsTheNameWithoutFolderAndExtension) {
    EXPECT_EQ(tariffFileStem("/home/u/.config/tariff.INI"), "tariff");
    EXPECT_EQ(tariffFileStem("My.Rates.ini"), "My.Rates");
    EXPECT_EQ(tariffFileStem("rates"), "rates");
}

} // namespace
} // namespace tariff
