// compare with tariffs as operators sell them: the model at a level of
// minutes with packages, the usage profile of --sms and --data-mb, pairs
// that cross twice.
#include "tests/report_cli/run_report.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tariff {
namespace {

using Json = nlohmann::json;
using test::runReport;
using test::TempFolder;

const std::string kPlans = TARIFF_COMPARE_DATA_DIR "/plans.ini";

// Пакет: 300 ₽ with 300 outgoing minutes and 50 SMS parts (2 ₽ a part past
// them); with 80 parts 360 ₽, then 360 + 0,25 N up to 600 minutes and
// 1,25 N - 240 after. Поминутный: N, with a minimum of 60 seconds and a
// connection fee the model leaves out. В день: 10 ₽ a day, 304,36875 ₽,
// + 1,25 N. Пакет and Поминутный cross at 480 and at 960; Пакет and В день
// at 55,63.
TEST(ComparePlans, TextIsTheGoldenOneWithTheProfile) {
    TempFolder folder;
    const test::ReportRun run =
        runReport(folder, {"compare", "--currency", "rub", "--sms", "80", kPlans});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, test::readBytes(TARIFF_COMPARE_DATA_DIR "/plans_rub_sms80.txt"));
    // The terms the model leaves out are named in the output (the golden
    // text's last line); every term is priced by the replay of a log, so the
    // file's reading tells of none.
    EXPECT_EQ(run.err, "");
}

TEST(ComparePlans, JsonHasAnEntryPerCrossingInOrderOfMinutes) {
    TempFolder folder;
    const test::ReportRun run =
        runReport(folder, {"compare", "--format", "json", "--sms", "80", kPlans});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json json = Json::parse(run.out);
    EXPECT_EQ(json["breakEven"], Json::parse(R"([
        {"first": "Пакет", "second": "Поминутный", "minutes": 480.0},
        {"first": "Пакет", "second": "Поминутный", "minutes": 960.0},
        {"first": "Пакет", "second": "В день", "minutes": 55.6},
        {"first": "Поминутный", "second": "В день", "minutes": null}])"));
    EXPECT_EQ(json["ranges"], Json::parse(R"([
        {"from": 0.0, "to": 480.0, "tariff": "Поминутный"},
        {"from": 480.0, "to": 960.0, "tariff": "Пакет"},
        {"from": 960.0, "to": null, "tariff": "Поминутный"}])"));
    // In dollars at 100 ₽: 3,725 $ at 50 minutes.
    EXPECT_EQ(json["tariffs"][0]["usd"][4], "3.7");
    EXPECT_EQ(json["tariffs"][0]["rub"][4], "372.5");
}

TEST(ComparePlans, TheProfileChangesOnlyTheTariffsWithPackages) {
    TempFolder folder;
    struct Case {
        std::vector<std::string> profile;
        const char* package; // Пакет at 10 minutes, rubles
        const char* perMinute;
    };
    for (const Case& c : {Case{{}, "302.5", "10.0"}, Case{{"--sms", "50"}, "302.5", "10.0"},
                          Case{{"--sms", "51"}, "304.5", "10.0"},
                          Case{{"--sms", "80", "--data-mb", "100000"}, "362.5", "10.0"}}) {
        std::vector<std::string> arguments{"compare", "--format", "json"};
        arguments.insert(arguments.end(), c.profile.begin(), c.profile.end());
        arguments.push_back(kPlans);
        const test::ReportRun run = runReport(folder, arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const Json json = Json::parse(run.out);
        EXPECT_EQ(json["tariffs"][0]["rub"][0], c.package) << c.package;
        EXPECT_EQ(json["tariffs"][1]["rub"][0], c.perMinute);
    }
}

// The CSV names a profile that is not zero in a record per count, every
// tariff's column holding it, before the levels; without one it is as before.
TEST(ComparePlans, CsvNamesTheProfileBeforeTheLevels) {
    TempFolder folder;
    struct Case {
        std::vector<std::string> profile;
        std::string start; // the first records
    };
    const std::string heading = "minutes,Пакет,Поминутный,В день,cheapest,currency\r\n";
    for (const Case& c : {
             Case{{}, heading + "10,302.5,10.0,316.9,Поминутный,rub\r\n"},
             Case{{"--sms", "80", "--data-mb", "1536"},
                  heading + "smsPartsPerMonth,80,80,80,,\r\nmegabytesPerMonth,1536,1536,1536,,\r\n"
                            "10,362.5,10.0,316.9,Поминутный,rub\r\n"},
             Case{{"--data-mb", "7"},
                  heading + "smsPartsPerMonth,0,0,0,,\r\nmegabytesPerMonth,7,7,7,,\r\n"
                            "10,302.5,10.0,316.9,Поминутный,rub\r\n"},
         }) {
        std::vector<std::string> arguments{"compare", "--format", "csv", "--currency", "rub"};
        arguments.insert(arguments.end(), c.profile.begin(), c.profile.end());
        arguments.push_back(kPlans);
        const test::ReportRun run = runReport(folder, arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.substr(0, c.start.size()), c.start);
    }
}

TEST(ComparePlans, ABadProfileIsAUsageError) {
    TempFolder folder;
    struct Case {
        std::vector<std::string> option;
        const char* message;
    };
    for (const Case& c : {
             Case{{"--sms", "x"},
                  "--sms: «x» — не число частей SMS; нужно целое число частей SMS в месяц.\n"},
             Case{{"--sms", "-1"},
                  "--sms: «-1» — не число частей SMS; нужно целое число частей SMS в месяц.\n"},
             Case{{"--sms", "1,5"},
                  "--sms: «1,5» — не число частей SMS; нужно целое число частей SMS в месяц.\n"},
             Case{{"--data-mb", "1.5"},
                  "--data-mb: «1.5» — не число мегабайт; нужно целое число мегабайт в месяц.\n"},
             Case{{"--data-mb", "10000000000000"},
                  "--data-mb: «10000000000000» — не число мегабайт; нужно целое число мегабайт в "
                  "месяц.\n"},
         }) {
        std::vector<std::string> arguments{"compare"};
        arguments.insert(arguments.end(), c.option.begin(), c.option.end());
        arguments.push_back(kPlans);
        const test::ReportRun run = runReport(folder, arguments);
        EXPECT_EQ(run.status, 2) << c.option[1];
        EXPECT_EQ(run.err, c.message);
        EXPECT_TRUE(run.out.empty());
    }
}

} // namespace
} // namespace tariff
