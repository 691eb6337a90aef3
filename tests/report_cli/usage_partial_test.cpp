// A call log that could be read only up to a break: `tariff-report usage`
// writes what was read, says in the text and the JSON where reading stopped
// and exits with 1, for each kind of log.
#include "tests/report_cli/run_report.h"
#include "tests/report_cli/tariff_ini.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace tariff {
namespace {

using test::ReportRun;
using test::runReport;
using test::TempFolder;

const struct PartialCase {
    const char* file;
    const char* bytes;
    const char* err;
} kCases[] = {
    {"calls.xml",
     "<calls>\n<call date=\"1788264000000\" duration=\"120\" type=\"2\"/>\n"
     "<call date=\"1788264060000\" duration=\"60\" type=\"2\" contact_name=\"<\"/>\n"
     "<call date=\"1788264120000\" duration=\"60\" type=\"2\"/>\n</calls>\n",
     "calls.xml: строка 3: файл XML повреждён, дальше он не прочитан.\n"},
    {"calls.json",
     "[\n{\"date\": 1788264000000, \"duration\": 120, \"type\": 2},\n"
     "{\"date\": 1788264060000, \"duration\": 60 60, \"type\": 2},\n"
     "{\"date\": 1788264120000, \"duration\": 60, \"type\": 2}\n]\n",
     "calls.json: строка 3: файл JSON повреждён, дальше он не прочитан.\n"},
    {"calls.csv",
     "Date,Duration,Type,Name\n2026-09-01 12:00:00Z,120,outgoing,\"Аня\"\n"
     "2026-09-01 12:01:00Z,60,outgoing,\"Бо\n2026-09-01 12:02:00Z,60,outgoing,Вера\n",
     "calls.csv: строка 3: поле в кавычках не закрыто до конца файла, оно не прочитано.\n"},
};

// One outgoing call of two minutes at noon on one day: 2 / (1 / 30.436875)
// = 60.9 minutes a month, at 0.1 a minute 5 + 6.09 = 11.1 dollars.
constexpr const char* kSummary = "Часовой пояс: UTC\n"
                                 "Период: 2026-09-01 — 2026-09-01, 1 дн. (0.03 мес.)\n"
                                 "Входящие: звонков 0, 0.0 мин/мес.\n"
                                 "Исходящие: звонков 1, 60.9 мин/мес.\n"
                                 "Доля входящих: 0 %\n"
                                 "Пропущено: 1 нечитаемая запись\n"
                                 "Журнал прочитан не весь: чтение остановилось на строке 3, "
                                 "звонки после неё не учтены.\n\n";

TEST(UsagePartialLog, TheTextSaysWhereReadingStoppedAndTheRunExitsWith1) {
    for (const PartialCase& c : kCases) {
        TempFolder folder;
        test::writeBytes(folder.file(c.file), c.bytes);
        test::writeBytes(folder.file("t.ini"), test::flatSection("Поминутный", "5", "0.1"));
        const ReportRun run = runReport(folder, {"usage", "--zone", "UTC", c.file, "t.ini"});
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_EQ(run.err, c.err) << c.file;
        EXPECT_TRUE(run.out.starts_with(kSummary)) << c.file << '\n' << run.out;
        EXPECT_NE(run.out.find("Для ваших звонков дешевле всего: Поминутный — 11.1 USD/мес"),
                  std::string::npos)
            << c.file << '\n'
            << run.out;
    }
}

TEST(UsagePartialLog, TheJsonGivesTheLineAndNullForALogReadToItsEnd) {
    for (const PartialCase& c : kCases) {
        TempFolder folder;
        test::writeBytes(folder.file(c.file), c.bytes);
        const ReportRun run =
            runReport(folder, {"usage", "--format", "json", "--zone", "UTC", c.file});
        EXPECT_EQ(run.status, 1) << c.file;
        const nlohmann::json doc = nlohmann::json::parse(run.out);
        EXPECT_EQ(doc["stoppedAt"], nlohmann::json({{"line", 3}})) << c.file;
        EXPECT_EQ(doc["calls"]["outgoing"], 1) << c.file;
        EXPECT_EQ(doc["skipped"]["unreadable"], 1) << c.file;

        const ReportRun csv =
            runReport(folder, {"usage", "--format", "csv", "--zone", "UTC", c.file});
        EXPECT_EQ(csv.status, 1) << c.file;
        EXPECT_EQ(csv.err, c.err) << c.file;
    }
    TempFolder folder;
    test::writeBytes(folder.file("calls.xml"),
                     "<calls><call date=\"1788264000000\" duration=\"120\" type=\"2\"/></calls>");
    const ReportRun run =
        runReport(folder, {"usage", "--format", "json", "--zone", "UTC", "calls.xml"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(nlohmann::json::parse(run.out)["stoppedAt"].is_null());
}

} // namespace
} // namespace tariff
