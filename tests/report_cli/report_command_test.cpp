// The real tariff-report binary: what a script sees of it.
#include "tests/report_cli/run_report.h"
#include "tests/report_cli/tariff_ini.h"
#include "version/version.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <locale.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tariff {
namespace {

using test::flatSection;
using test::kTwoAndABrokenIni;
using test::ReportRun;
using test::runReport;
using test::TempFolder;
using test::writeBytes;

// The window's settings file for the worked example, saved where the
// separator is ",".
constexpr const char* kWorkedExampleIni = "[TForm1]\r\nFlags=0\r\nShowCmd=1\r\n"
                                          "Ab_Value=10\r\nCurs_Value=28,2\r\n"
                                          "InDay_Value=0,05\r\nInNight_Value=0,05\r\n"
                                          "InPoint_Value=30\r\nInTotal_Value=50\r\n"
                                          "InNightProc_Value=0\r\nInFree_Value=10\r\n"
                                          "OutDay_Value=0,1\r\nOutNight_Value=0,05\r\n"
                                          "OutNightProc_Value=20\r\nOutPoint_Value=60\r\n"
                                          "OutFree_Value=0\r\n";

// Costs so large that 180 minutes cannot be held: 17 rows, then an error.
constexpr const char* kOverflowingIni =
    "[Huge]\nCurs_Value=30\nInPoint_Value=60\nOutPoint_Value=60\nOutDay_Value=-1E36\n";

// What the window's Save writes after a calculation that failed: the rows
// done, then the levels with blank costs. -1E36 dollars a minute, kept as a
// six-byte real, is -9.99999999999725E35; 10 to 170 minutes cost that many
// times (each product kept as a six-byte real again) and 30 times as many
// rubles; 180 minutes would be past the six-byte real's 1.7E38.
const std::string kOverflowReport = TARIFF_RESULTS_DATA_DIR "/overflow_after_17_rows.txt";
// With a billing unit of 0 not even the first row is done.
const std::string kNoRowsReport = TARIFF_RESULTS_DATA_DIR "/no_rows_done.txt";

TEST(ReportFile, IsTheBytesTheWindowsSaveWrites) {
    TempFolder folder;
    writeBytes(folder.file("tariff.INI"), kWorkedExampleIni);
    const ReportRun run = runReport(folder, {"--separator", ",", "-o", "report.txt", "tariff.INI"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(test::readBytes(folder.file("report.txt")),
              test::readBytes(TARIFF_RESULTS_DATA_DIR "/worked_example_comma.txt"));
}

TEST(ReportFile, AFailingTariffWritesTheRowsDoneAndExitsWithOne) {
    TempFolder folder;
    writeBytes(folder.file("huge.ini"), kOverflowingIni);
    const ReportRun run = runReport(folder, {"-o", "report.txt", "huge.ini"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Floating point overflow.\n");
    EXPECT_EQ(test::readBytes(folder.file("report.txt")), test::readBytes(kOverflowReport));

    // The window's settings file without values reads as the window's first
    // start: every value 0.
    std::filesystem::create_directory(folder.path() / "config");
    writeBytes(folder.file("config/tariff.INI"), "");
    const ReportRun empty = runReport(folder, {"-o", "empty.txt"});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "Floating point division by zero.\n");
    EXPECT_EQ(test::readBytes(folder.file("empty.txt")), test::readBytes(kNoRowsReport));
}

struct StatusCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    const char* err;      // the whole of standard error, or
    const char* errHolds; // a part of it
};

const StatusCase kStatusCases[] = {
    {"Help", {"--help"}, 0, "", nullptr},
    {"CompareHelp", {"compare", "--help"}, 0, "", nullptr},
    {"UnknownOption", {"--frobnicate", "two.ini"}, 2, nullptr, "--help"},
    {"UnknownFormat", {"--format", "xml", "two.ini"}, 2, nullptr, "--help"},
    {"UnknownSeparator", {"--separator", ";", "two.ini"}, 2, nullptr, "--help"},
    {"CompareWithoutFiles", {"compare"}, 2, nullptr, "--help"},
    {"UnknownTariffName", {"--tariff", "C", "two.ini"}, 2, "two.ini: нет тарифа C.\n", nullptr},
    {"UnknownTariffNameWithAnEscape",
     {"--tariff", "C\x1b[2J", "two.ini"},
     2,
     "two.ini: нет тарифа C\\x1b[2J.\n",
     nullptr},
    {"EmptyOutputName", {"-o", "", "two.ini"}, 2, nullptr, "--output: пустое имя файла\n"},
    {"EmptyOutputNameOfCompare",
     {"compare", "-o", "", "two.ini"},
     2,
     nullptr,
     "--output: пустое имя файла\n"},
    {"MissingFile", {"missing.ini"}, 3, "missing.ini: File not found.\n", nullptr},
    {"MissingFileAmongOthers",
     {"compare", "two.ini", "missing.ini"},
     3,
     "missing.ini: File not found.\n",
     nullptr},
    {"FolderAsFile", {"compare", "."}, 3, ".: File access denied.\n", nullptr},
    {"NoSettingsFileYet", {}, 3, nullptr, "config/tariff.INI: File not found.\n"},
    {"OutputInAMissingFolder",
     {"-o", "no/report.txt", "two.ini"},
     3,
     "no/report.txt: Invalid filename.\n",
     nullptr},
    {"OutputIsAFolder",
     {"--format", "json", "-o", ".", "two.ini"},
     3,
     ".: File access denied.\n",
     nullptr},
    {"CalculationErrorOfOneOfMany",
     {"compare", "two.ini"},
     1,
     "Broken: Floating point division by zero.\n",
     nullptr},
    {"FirstTariffOfAFile", {"two.ini"}, 0, "", nullptr},
    {"TariffByName",
     {"--tariff", "Broken", "two.ini"},
     1,
     "Floating point division by zero.\n",
     nullptr},
    {"FileWithoutTariffs",
     {"compare", "two.ini", "none.ini"},
     3,
     "none.ini: В файле нет ни одного тарифа.\n",
     nullptr},
    {"NamedFileWithoutTariffs",
     {"none.ini"},
     3,
     "none.ini: В файле нет ни одного тарифа.\n",
     nullptr},
    {"EmptyFile", {"empty.ini"}, 3, "empty.ini: В файле нет ни одного тарифа.\n", nullptr},
};

class ExitStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ExitStatus, AndStandardError) {
    const StatusCase& c = GetParam();
    TempFolder folder;
    writeBytes(folder.file("two.ini"), kTwoAndABrokenIni);
    writeBytes(folder.file("none.ini"), "[TForm1]\nFlags=0\n");
    writeBytes(folder.file("empty.ini"), "");
    const ReportRun run = runReport(folder, c.arguments);
    EXPECT_EQ(run.status, c.status);
    if (c.err != nullptr)
        EXPECT_EQ(run.err, c.err);
    else
        EXPECT_NE(run.err.find(c.errHolds), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExitStatus, ::testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportCommand, VersionIsTheProjects) {
    TempFolder folder;
    const ReportRun run = runReport(folder, {"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("tariff-report ") + kVersion + "\n");
}

TEST(ReportCommand, WithNoFileNamedTheWindowsSettingsFileIsRead) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "config");
    writeBytes(folder.file("config/tariff.INI"), kWorkedExampleIni);
    const ReportRun run = runReport(folder, {"--separator", ","});
    EXPECT_EQ(run.status, 0);
    // The report's layout in UTF-8, LF after each line.
    EXPECT_EQ(run.out.substr(0, run.out.find("         30")),
              "  Мин./мес.    USD/мес.   руб./мес. \n"
              "         10        10,9       307,4 \n"
              "         20        11,8       332,8 \n");
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 101);
}

TEST(ReportCommand, TheLocalesSeparatorUnlessOneIsGiven) {
    locale_t russian = newlocale(LC_NUMERIC_MASK, "ru_RU.UTF-8", static_cast<locale_t>(nullptr));
    if (russian == static_cast<locale_t>(nullptr))
        GTEST_SKIP() << "no Russian locale on this system";
    freelocale(russian);
    TempFolder folder;
    writeBytes(folder.file("tariff.INI"), kWorkedExampleIni);
    const ReportRun comma =
        runReport(folder, {"--format", "csv", "tariff.INI"}, {"LC_ALL=ru_RU.UTF-8"});
    EXPECT_EQ(comma.out.substr(0, comma.out.find("\r\n20,")),
              "minutes,usd,rub\r\n10,\"10,9\",\"307,4\"");
    // Read with ".", the comma values convert only with ",": read with it, and said.
    const ReportRun point = runReport(folder, {"--format", "csv", "--separator", ".", "tariff.INI"},
                                      {"LC_ALL=ru_RU.UTF-8"});
    EXPECT_EQ(point.status, 0);
    EXPECT_EQ(point.out.substr(0, point.out.find("\r\n20,")), "minutes,usd,rub\r\n10,10.9,307.4");
    EXPECT_EQ(point.err, "tariff.INI: Числа записаны с десятичным разделителем «,», а не «.», и "
                         "прочитаны с ним.\n");
}

// The calculator's file saved under a Russian locale, read under C: no value
// is lost to the locale.
TEST(ReportCommand, ValuesOfAnotherLocaleAreReadAndSaid) {
    TempFolder folder;
    writeBytes(folder.file("tariff.INI"), kWorkedExampleIni);
    const ReportRun run = runReport(folder, {"--format", "csv", "tariff.INI"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find("\r\n20,")), "minutes,usd,rub\r\n10,10.9,307.4");
    EXPECT_EQ(run.err, "tariff.INI: Числа записаны с десятичным разделителем «,», а не «.», и "
                       "прочитаны с ним.\n");
}

TEST(ReportCommand, OneTariffAsJson) {
    TempFolder folder;
    writeBytes(folder.file("two.ini"), kTwoAndABrokenIni);
    const ReportRun run = runReport(folder, {"--format", "json", "--tariff", "B", "two.ini"});
    EXPECT_EQ(run.status, 0);
    const auto json = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& item : json.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "levels", "usd", "rub", "error"}));
    EXPECT_EQ(json["name"], "B");
    EXPECT_EQ(json["levels"].size(), 100u);
    EXPECT_EQ(json["levels"][99], 1000);
    EXPECT_EQ(json["usd"][0], "21.5");
    EXPECT_EQ(json["rub"][99], "2130.0");
    EXPECT_TRUE(json["error"].is_null());
}

TEST(ReportCommand, HelpShowsTheSeparatorChoices) {
    TempFolder folder;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"compare", "--help"}}) {
        const ReportRun run = runReport(folder, arguments);
        EXPECT_NE(run.out.find("--separator ',' или '.'  "), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("{,,.}"), std::string::npos) << run.out;
    }
}

} // namespace
} // namespace tariff
