// A call log that could be read only up to a break: `tariff-report usage`
// writes what was read, says in the text and the JSON where reading stopped
// and exits with 1, for XML and JSON (a CSV has no break that stops it: a
// broken record spoils only itself). And starts no call can have are
// unreadable entries, not a crash or a period of decades.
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

// The example log with three impossible starts after its third line: a
// date of 0, year 32768 (which crashed the calendar) and 10^17. They are
// unreadable entries named on standard error; the period, the minutes and
// the cheapest stay those of the example (README).
TEST(UsageImpossibleStarts, NeitherCrashNorMoveThePeriod) {
    std::string log = test::readBytes(TARIFF_EXAMPLES_DIR "/calls.xml");
    const std::size_t third = log.find('\n', log.find("<calls")) + 1;
    log.insert(third, "<call date=\"0\" duration=\"60\" type=\"1\"/>\n"
                      "<call date=\"971890963200000\" duration=\"60\" type=\"2\"/>\n"
                      "<call date=\"99999999999999999\" duration=\"60\" type=\"2\"/>\n");
    TempFolder folder;
    test::writeBytes(folder.file("calls.xml"), log);
    const ReportRun run = runReport(folder, {"usage", "--zone", "Europe/Moscow", "calls.xml",
                                             TARIFF_EXAMPLES_DIR "/tariffs.ini"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "calls.xml: строка 4: невозможная дата начала звонка.\n"
                       "calls.xml: строка 5: невозможная дата начала звонка.\n"
                       "calls.xml: строка 6: невозможная дата начала звонка.\n");
    for (const char* line :
         {"Период: 2026-09-01 — 2026-11-30, 91 дн. (2.99 мес.)\n",
          "Пропущено: 35 пропущенных, 10 отклонённых, 27 нулевой длительности, 3 нечитаемые "
          "записи\n",
          "Модель — расчёт калькулятора на 805 мин/мес.",
          "Для ваших звонков дешевле всего: Секундный — 20.7 USD/мес."})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << '\n' << run.out;
}

} // namespace
} // namespace tariff
