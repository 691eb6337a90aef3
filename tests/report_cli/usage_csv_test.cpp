// `tariff-report usage` on the CSV logs of phones and exporters: the date
// order, the user's columns, app calls, lines too long to hold.
#include "tests/report_cli/run_report.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tariff {
namespace {

using test::ReportRun;
using test::runReport;
using test::TempFolder;
using test::writeBytes;

// 9 January and 9 February month first, 1 and 2 September day first.
constexpr const char* kTwoWayDates =
    "Date,Duration,Type\n01/09/2026 09:00,38,in\n02/09/2026 10:00,5,out\n";

TEST(UsageCsv, AnOrderTheFileDoesNotShowIsAskedForAndTakenFromTheOption) {
    const struct {
        const char* name;
        std::vector<std::string> options;
        int status;
        std::string err;
        std::string from;
        std::string to;
    } cases[] = {
        {"not shown",
         {},
         3,
         "calls.csv: строка 2: по датам не понять, день или месяц записан первым: укажите "
         "--date-order dmy или mdy.\n",
         "",
         ""},
        {"day first", {"--date-order", "dmy"}, 0, "", "2026-09-01", "2026-09-02"},
        {"month first", {"--date-order", "mdy"}, 0, "", "2026-01-09", "2026-02-09"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        writeBytes(folder.file("calls.csv"), kTwoWayDates);
        std::vector<std::string> arguments = {"usage", "--format", "json", "--zone", "UTC"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("calls.csv");
        const ReportRun run = runReport(folder, arguments);
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        if (c.status != 0)
            continue;
        const auto report = nlohmann::json::parse(run.out);
        EXPECT_EQ(report["from"], c.from) << c.name;
        EXPECT_EQ(report["to"], c.to) << c.name;
    }
}

TEST(UsageCsv, WrongOptionsAreUsageErrors) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string err; // "" for CLI11's own
    } cases[] = {
        {"no such order", {"usage", "--date-order", "ydm", "calls.csv"}, ""},
        {"a column twice",
         {"usage", "--columns", "duration=Сек,start=Когда,duration=Длит", "calls.csv"},
         "--columns: Столбец duration указан дважды.\n"},
        {"an open quote",
         {"usage", "--columns", "duration=\"Сек, с", "calls.csv"},
         "--columns: Не закрыта кавычка в названии столбца duration.\n"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const ReportRun run = runReport(folder, c.arguments);
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        if (c.err.empty())
            EXPECT_NE(run.err, "") << c.name;
        else
            EXPECT_EQ(run.err, c.err) << c.name;
    }
}

// The file's headings are shown to help, as text that cannot steer the
// terminal and with the digits of an unknown one hidden.
TEST(UsageCsv, AColumnNotFoundIsNamedWithTheFilesHeadings) {
    TempFolder folder;
    writeBytes(folder.file("calls.csv"), "Когда;Сколько\x1b[31m;Куда\n01.09.2026 09:00;38;исх\n");
    const ReportRun run = runReport(
        folder, {"usage", "--columns", "start=Когда,duration=Длит,direction=Куда", "calls.csv"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "calls.csv: строка 1: нет столбца «Длит», названного в --columns; столбцы в "
                       "строке заголовка: «Когда», «Сколько\\x1b[##m», «Куда».\n");
}

TEST(UsageCsv, AppCallsAreCountedApart) {
    TempFolder folder;
    writeBytes(folder.file("calls.csv"), "Call type,Date,Duration,Service\n"
                                         "Incoming,2026-09-01 09:00:00,0:38,Phone\n"
                                         "Outgoing,2026-09-01 09:05:00,61:00,Teams Video\n"
                                         "Outgoing,2026-09-02 09:10:00,45:00,WhatsApp Audio\n");
    const ReportRun text = runReport(folder, {"usage", "--zone", "UTC", "calls.csv"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("\nПропущено: 2 звонка приложений\n"), std::string::npos) << text.out;
    const ReportRun json =
        runReport(folder, {"usage", "--format", "json", "--zone", "UTC", "calls.csv"});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto report = nlohmann::json::parse(json.out);
    EXPECT_EQ(report["skipped"]["apps"], 2);
    EXPECT_EQ(report["calls"]["outgoing"], 0);
    EXPECT_EQ(report["to"], "2026-09-01");
}

// A line of 300 MB (a sparse file's hole) is read past, not held: the
// calls on either side count. AddressSanitizer's own bookkeeping would be
// what the peak measures.
TEST(UsageCsv, AHugeLineIsReadPastInLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "peak memory under AddressSanitizer is its own";
#endif
    TempFolder folder;
    const std::string path = folder.file("calls.csv");
    writeBytes(path, "date;duration;type\n1788242400;38;1\n");
    std::filesystem::resize_file(path, std::filesystem::file_size(path) + (300u << 20));
    std::ofstream(path, std::ios::binary | std::ios::app) << "\n1788242460;5;2\n";
    const ReportRun run = test::runReportMeasured(
        folder, {"usage", "--format", "json", "--zone", "UTC", "calls.csv"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "calls.csv: строка 3: строка длиннее мегабайта.\n");
    const auto report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["calls"]["incoming"], 1);
    EXPECT_EQ(report["calls"]["outgoing"], 1);
    EXPECT_EQ(report["skipped"]["unreadable"], 1);
    EXPECT_LT(run.peakKilobytes, 100 * 1024);
}

} // namespace
} // namespace tariff
