// `tariff-report usage` as a script sees it: the argument and file errors
// that stop it before a call log is read.
#include "tests/report_cli/run_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

using test::ReportRun;
using test::runReport;
using test::TempFolder;
using test::writeBytes;

TEST(UsageCommand, ArgumentErrorsAreUsageErrorsNamingTheOption) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        std::string err; // the message, or "" for CLI11's own
    } cases[] = {
        {"unknown zone",
         {"usage", "--zone", "Europe/Atlantis", "calls.xml"},
         {"LC_ALL=C"},
         "--zone: Неизвестный часовой пояс «Europe/Atlantis».\n"},
        {"unknown zone in TZ",
         {"usage", "calls.xml"},
         {"LC_ALL=C", "TZ=Mars/Base"},
         "TZ: Неизвестный часовой пояс «Mars/Base».\n"},
        {"not a date",
         {"usage", "--from", "01.09.2026", "calls.xml"},
         {"LC_ALL=C"},
         "--from: «01.09.2026» — не дата; нужна дата вида ГГГГ-ММ-ДД.\n"},
        {"no such day",
         {"usage", "--to", "2026-02-29", "calls.xml"},
         {"LC_ALL=C"},
         "--to: «2026-02-29» — не дата; нужна дата вида ГГГГ-ММ-ДД.\n"},
        {"from after to",
         {"usage", "--from", "2026-10-01", "--to", "2026-09-30", "calls.xml"},
         {"LC_ALL=C"},
         "--from: дата начала 2026-10-01 позже даты конца 2026-09-30.\n"},
        {"no call log", {"usage"}, {"LC_ALL=C"}, ""},
        {"unknown currency", {"usage", "--currency", "eur", "calls.xml"}, {"LC_ALL=C"}, ""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const ReportRun run = runReport(folder, c.arguments, c.environment);
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        if (!c.err.empty())
            EXPECT_EQ(run.err, c.err) << c.name;
        else
            EXPECT_FALSE(run.err.empty()) << c.name;
    }
}

TEST(UsageCommand, ATariffFileThatCannotBeReadIsAFileError) {
    TempFolder folder;
    writeBytes(folder.file("empty.ini"), "[A]\nnothing=1\n");
    writeBytes(folder.file("calls.xml"), "");
    const struct {
        const char* file;
        const char* err;
    } cases[] = {
        {"missing.ini", "missing.ini: File not found.\n"},
        {"empty.ini", "empty.ini: В файле нет ни одного тарифа.\n"},
    };
    for (const auto& c : cases) {
        const ReportRun run = runReport(folder, {"usage", "--zone", "UTC", "calls.xml", c.file});
        EXPECT_EQ(run.status, 3) << c.file;
        EXPECT_EQ(run.err, c.err) << c.file;
        EXPECT_EQ(run.out, "") << c.file;
    }
}

} // namespace
} // namespace tariff
