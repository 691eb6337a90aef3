// The real tariff-report binary's `compare`: what a script sees of it.
#include "tests/report_cli/run_report.h"
#include "tests/report_cli/tariff_ini.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

// 10 + 0.10 m dollars at 28.5 rubles, 20 + 0.15 m at 10 and 31 + 0.02 m at
// 28.5 (worked out in tests/compare/tariff_comparison_test.cpp): in dollars
// A is cheapest, then C from 262.5 minutes; in rubles B, then C from 734.9.
const std::string kThreeRatesIni = flatSection("A", "10", "0.1", "28.5") +
                                   flatSection("B", "20", "0.15", "10") +
                                   flatSection("C", "31", "0.02", "28.5");

// What the reader mended is said after the file's name; a file in the
// calculator's code page keeps its Cyrillic names.
TEST(CompareCommand, TariffsOfOneNameAndOtherEncodingsAreAllComparedAndSaid) {
    TempFolder folder;
    const std::string twice = flatSection("A", "10", "0.09") + flatSection("A", "21", "0.05");
    writeBytes(folder.file("twice.ini"), twice);
    writeBytes(folder.file("cp1251.ini"), "[\xD1\xF2\xE0\xF0\xF2]\r\nAb_Value=5\r\n"
                                          "Curs_Value=30\r\nInPoint_Value=60\r\n"
                                          "OutPoint_Value=60\r\n");
    const ReportRun run =
        runReport(folder, {"compare", "--format", "csv", "twice.ini", "cp1251.ini"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find("\r\n20,")),
              "minutes,A,A (2),Старт,cheapest,currency\r\n10,10.9,21.5,5.0,Старт,usd");
    EXPECT_EQ(run.err, "twice.ini: Имя тарифа в файле повторяется; второй тариф прочитан под "
                       "именем «A (2)».\n"
                       "cp1251.ini: Файл записан не в кодировке UTF-8 и прочитан в кодировке "
                       "Windows-1251.\n");
}

TEST(CompareCommand, JsonHasTheTablesTheCheapestTheRangesAndTheBreakEvens) {
    TempFolder folder;
    writeBytes(folder.file("two.ini"), kTwoAndABrokenIni);
    const ReportRun run = runReport(folder, {"compare", "--format", "json", "two.ini"});
    EXPECT_EQ(run.status, 1);
    const auto json = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& item : json.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"levels", "tariffs", "cheapest", "ranges", "breakEven"}));
    ASSERT_EQ(json["tariffs"].size(), 3u);
    EXPECT_EQ(json["tariffs"][0]["usd"][0], "10.9");
    EXPECT_TRUE(json["tariffs"][0]["error"].is_null());
    EXPECT_EQ(json["tariffs"][2]["error"], "Floating point division by zero");
    EXPECT_EQ(json["tariffs"][2]["usd"][0], "");
    EXPECT_EQ(json["cheapest"][26], "A"); // 270 minutes
    EXPECT_EQ(json["cheapest"][27], "B"); // 280 minutes
    EXPECT_EQ(json["ranges"],
              nlohmann::ordered_json::parse(R"([{"from":0.0,"to":275.0,"tariff":"A"},)"
                                            R"({"from":275.0,"to":null,"tariff":"B"}])"));
    EXPECT_EQ(json["breakEven"],
              nlohmann::ordered_json::parse(R"([{"first":"A","second":"B","minutes":275.0}])"));
}

TEST(CompareCommand, TextInRussianWithTheCheapestMarked) {
    TempFolder folder;
    std::string commaIni = kTwoAndABrokenIni;
    std::replace(commaIni.begin(), commaIni.end(), '.', ',');
    writeBytes(folder.file("two.ini"), commaIni);
    const ReportRun run =
        runReport(folder, {"compare", "--separator", ",", "--currency", "rub", "two.ini"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.substr(0, run.out.find("\n         20 ")),
              "Стоимость, руб./мес. (* — самый дешёвый тариф)\n\n"
              "  Мин./мес.           A           B      Broken\n"
              "         10      327,0*      645,0");
    EXPECT_NE(run.out.find("Самый дешёвый тариф:\n0–275,0 мин: A; от 275,0 мин: B\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("Точки безубыточности:\nA — B: 275,0 мин\n"), std::string::npos);
    EXPECT_NE(run.out.find("Ошибки расчёта:\nBroken: Floating point division by zero.\n"),
              std::string::npos);
}

TEST(CompareCommand, OneFileUnderTwoNamesIsComparedOnceAndSaid) {
    TempFolder folder;
    writeBytes(folder.file("two.ini"), kTwoAndABrokenIni);
    std::filesystem::create_symlink("two.ini", folder.path() / "link.ini");
    const ReportRun run =
        runReport(folder, {"compare", "--format", "csv", "two.ini", "./two.ini", "link.ini"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.substr(0, run.out.find("\r\n")), "minutes,A,B,Broken,cheapest,currency");
    EXPECT_EQ(run.err, "./two.ini: тот же файл, что и two.ini; его тарифы учтены один раз.\n"
                       "link.ini: тот же файл, что и two.ini; его тарифы учтены один раз.\n"
                       "Broken: Floating point division by zero.\n");
}

TEST(CompareCommand, CsvIsTheLevelsTable) {
    TempFolder folder;
    writeBytes(folder.file("two.ini"), kTwoAndABrokenIni);
    const ReportRun run = runReport(folder, {"compare", "--format", "csv", "two.ini"});
    EXPECT_EQ(run.out.substr(0, run.out.find("\r\n20,")),
              "minutes,A,B,Broken,cheapest,currency\r\n10,10.9,21.5,,A,usd");
}

// Names come from users: a spreadsheet must not run one as a formula, and
// a terminal must not be steered by a control character in one. The cost
// cells stay numbers, a negative one included. (A file that is not UTF-8 is
// read as Windows-1251, so the name's 0xFF is "я".)
TEST(CompareCommand, NamesAreWrittenSafely) {
    TempFolder folder;
    writeBytes(folder.file("names.ini"),
               flatSection("=SUM(A1)", "-10", "0.01") + flatSection("+1", "5", "0.1") +
                   flatSection("-x", "5", "0.1") + flatSection("@cmd", "5", "0.1") +
                   flatSection("Bad\xFF\x1B"
                               "7Esc",
                               "5", "0.2"));
    const ReportRun csv = runReport(folder, {"compare", "--format", "csv", "names.ini"});
    EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n20,")), "minutes,'=SUM(A1),'+1,'-x,'@cmd,Badя\x1B"
                                                          "7Esc,cheapest,currency\r\n"
                                                          "10,-9.9,6.0,6.0,6.0,7.0,'=SUM(A1),usd");

    const ReportRun text = runReport(folder, {"compare", "names.ini"});
    EXPECT_EQ(text.out.substr(0, text.out.find("\n         20 ")),
              "Стоимость, USD/мес. (* — самый дешёвый тариф)\n\n"
              "  Мин./мес.    =SUM(A1)          +1          -x        @cmd Badя\\x1b7Esc\n"
              "         10       -9.9*        6.0         6.0         6.0          7.0");
    EXPECT_NE(text.out.find("@cmd — Badя\\x1b7Esc: 0.0 мин\n"), std::string::npos);
    EXPECT_EQ(text.out.find('\x1B'), std::string::npos);
    EXPECT_EQ(text.out.find('\xFF'), std::string::npos);
}

TEST(CompareCommand, AThousandTariffs) {
    TempFolder folder;
    writeBytes(folder.file("many.ini"), test::manyTariffsIni(1000));
    const ReportRun run = runReport(folder, {"compare", "--format", "json", "many.ini"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["tariffs"].size(), 1000u);
    EXPECT_EQ(json["breakEven"].size(), 1000u * 999u / 2u);
    const auto& ranges = json["ranges"];
    ASSERT_FALSE(ranges.empty());
    EXPECT_EQ(ranges.front()["from"], 0.0);
    EXPECT_TRUE(ranges.back()["to"].is_null());
    for (std::size_t k = 0; k + 1 < ranges.size(); ++k)
        EXPECT_EQ(ranges[k]["to"], ranges[k + 1]["from"]);
}

// The line of a level in the CSV levels table.
std::string csvLevel(const std::string& csv, int minutes) {
    const std::string start = "\r\n" + std::to_string(minutes) + ",";
    const std::size_t at = csv.find(start);
    if (at == std::string::npos)
        return {};
    return csv.substr(at + 2, csv.find("\r\n", at + 2) - at - 2);
}

TEST(CompareCommandInRubles, TheCheapestColumnIsByEachTariffsOwnRate) {
    TempFolder folder;
    writeBytes(folder.file("three.ini"), kThreeRatesIni);
    const ReportRun usd = runReport(folder, {"compare", "--format", "csv", "three.ini"});
    EXPECT_EQ(usd.status, 0);
    EXPECT_EQ(csvLevel(usd.out, 100), "100,20.0,35.0,33.0,A,usd");
    EXPECT_EQ(csvLevel(usd.out, 270), "270,37.0,60.5,36.4,C,usd");

    const ReportRun rub =
        runReport(folder, {"compare", "--format", "csv", "--currency", "rub", "three.ini"});
    EXPECT_EQ(rub.status, 0);
    EXPECT_EQ(csvLevel(rub.out, 100), "100,570.0,350.0,940.5,B,rub");
    EXPECT_EQ(csvLevel(rub.out, 730), "730,2365.5,1295.0,1299.6,B,rub");
    EXPECT_EQ(csvLevel(rub.out, 740), "740,2394.0,1310.0,1305.3,C,rub");
}

TEST(CompareCommandInRubles, TextMarksRangesAndBreakEvensAreInRubles) {
    TempFolder folder;
    writeBytes(folder.file("three.ini"), kThreeRatesIni);
    const ReportRun run = runReport(folder, {"compare", "--currency", "rub", "three.ini"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("        100      570.0       350.0*      940.5\n"), std::string::npos);
    EXPECT_NE(run.out.find("Самый дешёвый тариф:\n0–734.9 мин: B; от 734.9 мин: C\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Точки безубыточности:\nA — B: не пересекаются\nA — C: 262.5 мин\n"
                           "B — C: 734.9 мин\n"),
              std::string::npos)
        << run.out;
}

TEST(CompareCommandInRubles, JsonGivesTheCheapestRangesAndBreakEvensOfTheCurrencyAsked) {
    TempFolder folder;
    writeBytes(folder.file("three.ini"), kThreeRatesIni);
    using Json = nlohmann::ordered_json;
    struct Expected {
        std::vector<std::string> arguments;
        const char* cheapestAt100;
        const char* cheapestAt740;
        const char* ranges;
        const char* breakEven;
    };
    const Expected cases[] = {
        {{},
         "A",
         "C",
         R"([{"from":0.0,"to":262.5,"tariff":"A"},{"from":262.5,"to":null,"tariff":"C"}])",
         R"([{"first":"A","second":"B","minutes":null},{"first":"A","second":"C","minutes":262.5},)"
         R"({"first":"B","second":"C","minutes":84.6}])"},
        {{"--currency", "rub"},
         "B",
         "C",
         R"([{"from":0.0,"to":734.9,"tariff":"B"},{"from":734.9,"to":null,"tariff":"C"}])",
         R"([{"first":"A","second":"B","minutes":null},{"first":"A","second":"C","minutes":262.5},)"
         R"({"first":"B","second":"C","minutes":734.9}])"},
    };
    for (const Expected& expected : cases) {
        std::vector<std::string> arguments{"compare", "--format", "json"};
        arguments.insert(arguments.end(), expected.arguments.begin(), expected.arguments.end());
        arguments.push_back("three.ini");
        const ReportRun run = runReport(folder, arguments);
        EXPECT_EQ(run.status, 0);
        const Json json = Json::parse(run.out);
        EXPECT_EQ(json["cheapest"][9], expected.cheapestAt100);
        EXPECT_EQ(json["cheapest"][73], expected.cheapestAt740);
        EXPECT_EQ(json["ranges"], Json::parse(expected.ranges));
        EXPECT_EQ(json["breakEven"], Json::parse(expected.breakEven));
        // Both currencies' cell texts, whichever is asked.
        EXPECT_EQ(json["tariffs"][1]["usd"][9], "35.0");
        EXPECT_EQ(json["tariffs"][1]["rub"][9], "350.0");
    }
}

// Files of 1,000 tariffs each whose cost lines cross; their names. (Section
// names are looked up in a hash, so one file of 100,000 would read in well
// under a second as well.)
std::vector<std::string> manyTariffs(const TempFolder& folder, int files) {
    std::vector<std::string> names;
    for (int file = 0; file < files; ++file) {
        std::string ini;
        for (int i = file * 1000; i < (file + 1) * 1000; ++i)
            ini += flatSection("T" + std::to_string(i), std::to_string(i % 97),
                               "0." + std::to_string(1000 + (i * 37) % 1000).substr(1));
        names.push_back("part" + std::to_string(file) + ".ini");
        writeBytes(folder.file(names.back()), ini);
    }
    return names;
}

// 100,000 tariffs, the costs as CSV: each tariff keeps
// only its costs, and no break-even time is worked out for a format that
// does not show them. Run under AddressSanitizer, whose own bookkeeping is
// what such a figure would measure, it proves nothing.
TEST(CompareCommand, AHundredThousandTariffsAsCsvTakeLessThan200Megabytes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "peak memory under AddressSanitizer is its own";
#endif
    TempFolder folder;
    std::vector<std::string> arguments{"compare", "--format", "csv"};
    for (const std::string& file : manyTariffs(folder, 100))
        arguments.push_back(file);
    const ReportRun run = test::runReportMeasured(folder, arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 101);
    EXPECT_TRUE(run.out.starts_with("minutes,T0,T1,T2,")) << run.out.substr(0, 100);
    EXPECT_LT(run.peakKilobytes, 200 * 1024);
}

// What the comparison needs does not fit: a message and the file error's
// status, never an abort.
TEST(CompareCommand, OutOfMemoryIsAnErrorWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs far more address space than any limit here";
#endif
    TempFolder folder;
    std::vector<std::string> arguments{"compare", "--format", "csv"};
    for (const std::string& file : manyTariffs(folder, 20))
        arguments.push_back(file);
    // Some 25 MB of tariffs in 40 MB of address space, of which the
    // program's libraries (poppler's for PDF bills among them) take some 24.
    const ReportRun run = test::runReportInMemory(40 * 1024, folder, arguments);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "Out of memory.\n");
}

} // namespace
} // namespace tariff
