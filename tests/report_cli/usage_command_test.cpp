// `tariff-report usage` as a script sees it.
#include "tests/report_cli/run_report.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace tariff {
namespace {

using test::ReportRun;
using test::runReport;
using test::TempFolder;
using test::writeBytes;

const std::string kCallLog = TARIFF_USAGE_DATA_DIR "/calls.xml";
const std::string kTariffs = TARIFF_USAGE_DATA_DIR "/tariffs.ini";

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
        {"columns not a list",
         {"usage", "--columns", "Дата", "calls.csv"},
         {"LC_ALL=C"},
         "--columns: Столбцы указываются как start=…,duration=…,direction=… (также date, time, "
         "end, number, sim, service)\n"},
        {"columns without a name",
         {"usage", "--columns", "start=", "calls.csv"},
         {"LC_ALL=C"},
         "--columns: Не указано название столбца start.\n"},
        {"data not a number",
         {"usage", "--data-mb", "15 ГБ", "calls.xml"},
         {"LC_ALL=C"},
         "--data-mb: «15 ГБ» — не число мегабайт; нужно целое число мегабайт в месяц.\n"},
        {"data not whole",
         {"usage", "--data-mb", "1,5", "calls.xml"},
         {"LC_ALL=C"},
         "--data-mb: «1,5» — не число мегабайт; нужно целое число мегабайт в месяц.\n"},
        {"data below zero", {"usage", "--data-mb", "-1", "calls.xml"}, {"LC_ALL=C"}, ""},
        {"data empty",
         {"usage", "--data-mb", "", "calls.xml"},
         {"LC_ALL=C"},
         "--data-mb: «» — не число мегабайт; нужно целое число мегабайт в месяц.\n"},
        {"data past a million terabytes",
         {"usage", "--data-mb", "1000000000001", "calls.xml"},
         {"LC_ALL=C"},
         "--data-mb: «1000000000001» — не число мегабайт; нужно целое число мегабайт в месяц.\n"},
        {"billing day past the 28th",
         {"usage", "--billing-day", "29", "calls.xml"},
         {"LC_ALL=C"},
         "--billing-day: «29» — не день начала расчётного месяца; нужно целое число от 1 до 28.\n"},
        {"billing day 0",
         {"usage", "--billing-day", "0", "calls.xml"},
         {"LC_ALL=C"},
         "--billing-day: «0» — не день начала расчётного месяца; нужно целое число от 1 до 28.\n"},
        {"billing day not a number",
         {"usage", "--billing-day", "5-го", "calls.xml"},
         {"LC_ALL=C"},
         "--billing-day: «5-го» — не день начала расчётного месяца; нужно целое число от 1 до "
         "28.\n"},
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

// TZ as people set it: through /etc/localtime, or a POSIX rule; --zone
// takes the same rules.
TEST(UsageCommand, TheZoneComesFromTzInItsCommonForms) {
    const struct {
        std::vector<std::string> environment;
        std::vector<std::string> options;
        std::string firstLine;
    } cases[] = {
        {{"TZ=UTC0"}, {}, "Часовой пояс: UTC0"},
        {{"TZ=MSK-3"}, {}, "Часовой пояс: MSK-3"},
        {{"TZ=<+03>-3"}, {}, "Часовой пояс: <+03>-3"},
        {{"TZ=:/usr/share/zoneinfo/Europe/Moscow"}, {}, "Часовой пояс: Europe/Moscow"},
        {{"TZ=Europe/Moscow"}, {"--zone", "<+05>-5"}, "Часовой пояс: <+05>-5"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        std::vector<std::string> arguments{"usage"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(kCallLog);
        std::vector<std::string> environment{"LC_ALL=C"};
        environment.insert(environment.end(), c.environment.begin(), c.environment.end());
        const ReportRun run = runReport(folder, arguments, environment);
        EXPECT_EQ(run.status, 0) << c.firstLine;
        EXPECT_EQ(run.err, "") << c.firstLine;
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.firstLine);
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

// The fixture log (the calls of tests/formats/usage_formats_test.cpp as a
// phone's backup writes them, with two missed calls and one of zero length)
// gives the golden outputs; its numbers and names appear nowhere.
TEST(UsageCommand, ACallLogThatGivesNoCallIsAFileErrorNamingWhereReadingStopped) {
    const struct {
        const char* file;
        const char* bytes;
        const char* err;
    } cases[] = {
        {"empty.csv", "", "empty.csv: строка 1: файл пуст.\n"},
        {"page.xml", "<html><body/></html>\n",
         "page.xml: строка 1: это страница HTML, а не журнал звонков.\n"},
        {"other.xml", "<page><body/></page>\n", "other.xml: строка 1: это не журнал звонков.\n"},
        // Read as a bill, which it is not.
        {"bill.pdf", "%PDF-1.4\n",
         "bill.pdf: строка 1: файл PDF повреждён или защищён паролем, он не прочитан.\n"},
        {"nohead.csv", "a;b\n1;2\n",
         "nohead.csv: строка 2: не найдена строка заголовка со столбцами даты, длительности и "
         "направления звонка.\n"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        writeBytes(folder.file(c.file), c.bytes);
        const ReportRun run = runReport(folder, {"usage", "--zone", "UTC", c.file});
        EXPECT_EQ(run.status, 3) << c.file;
        EXPECT_EQ(run.out, "") << c.file;
        EXPECT_EQ(run.err, c.err) << c.file;
    }
}

TEST(UsageCommand, TheFixtureLogGivesTheGoldenOutputs) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string golden;
    } cases[] = {
        {"text",
         {"usage", "--zone", "Europe/Moscow", "--separator", ",", kCallLog, kTariffs},
         "usage.txt"},
        {"json",
         {"usage", "--format", "json", "--currency", "rub", "--separator", ",", kCallLog, kTariffs},
         "usage.json"},
        {"csv", {"usage", "--format", "csv", "--separator", ".", kCallLog, kTariffs}, "usage.csv"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        // The zone from TZ where --zone is not given.
        const ReportRun run = runReport(folder, c.arguments, {"LC_ALL=C", "TZ=Europe/Moscow"});
        EXPECT_EQ(run.status, 1) << c.name; // the tariff without a billing unit
        EXPECT_EQ(run.err, "Без единицы: Floating point division by zero.\n") << c.name;
        EXPECT_EQ(run.out, test::readBytes(TARIFF_USAGE_DATA_DIR "/" + c.golden)) << c.name;
        for (const char* secret : {"+79161234567", "9161234567", "Контакт"})
            EXPECT_EQ(run.out.find(secret), std::string::npos) << c.name << ' ' << secret;
    }
}

// Several logs, each told by its content, before the tariff files: a call
// log given twice counts its calls once, the copies as duplicates (the
// fixture's 4 incoming and 6 outgoing calls, 2 missed and 1 of zero length
// in each copy); an SMS backup given twice counts its messages once. The
// backup: sent "Привет" (1 part) and 161 Latin letters (2 parts of 153) on
// 2026-09-01, one received, one MMS, and a sent one on 2026-12-01, after
// the calls' period.
TEST(UsageCommand, SeveralLogsCountEachCallAndMessageOnce) {
    const std::string sms =
        "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<smses count=\"5\">\n"
        "<sms address=\"+79000000001\" date=\"1788242400000\" type=\"2\" body=\"Привет\" />\n"
        "<sms address=\"+79000000002\" date=\"1788242460000\" type=\"2\" body=\"" +
        std::string(161, 'a') +
        "\" />\n"
        "<sms address=\"+79000000003\" date=\"1788242520000\" type=\"1\" body=\"Да\" />\n"
        "<mms date=\"1788242580000\" msg_box=\"1\"><parts /></mms>\n"
        "<sms address=\"+79000000003\" date=\"1796083200000\" type=\"2\" body=\"Нет\" />\n"
        "</smses>\n";
    TempFolder folder;
    test::writeBytes(folder.file("sms.xml"), sms);
    const ReportRun json =
        runReport(folder, {"usage", "--format", "json", "sms.xml", kCallLog, "sms.xml", kCallLog},
                  {"LC_ALL=C", "TZ=Europe/Moscow"});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto report = nlohmann::json::parse(json.out);
    EXPECT_EQ(report["calls"].dump(), R"({"incoming":4,"outgoing":6})");
    EXPECT_EQ(report["skipped"]["duplicate"], 10);
    EXPECT_EQ(report["skipped"]["missed"], 4);
    EXPECT_EQ(report["skipped"]["zeroLength"], 2);
    EXPECT_EQ(report["from"], "2026-09-01");
    EXPECT_EQ(report["to"], "2026-10-30");
    EXPECT_NE(json.out.find(R"("sms":{"sent":2,"parts":3,"received":1,"mms":1})"),
              std::string::npos)
        << json.out;

    const ReportRun text = runReport(folder, {"usage", kCallLog, "sms.xml", kTariffs},
                                     {"LC_ALL=C", "TZ=Europe/Moscow"});
    EXPECT_EQ(text.status, 1) << text.err; // the fixture's tariff without a billing unit
    EXPECT_NE(text.out.find("\nSMS: отправлено 2 (частей 3), получено 1, MMS 1\n"),
              std::string::npos)
        << text.out;
}

TEST(UsageCommand, WithoutACallLogIsAUsageError) {
    TempFolder folder;
    test::writeBytes(folder.file("sms.xml"),
                     "<smses><sms date=\"1788242400000\" type=\"1\"/></smses>");
    for (const std::vector<std::string>& files :
         {std::vector<std::string>{kTariffs}, std::vector<std::string>{"sms.xml", kTariffs},
          std::vector<std::string>{kTariffs, kCallLog}}) {
        std::vector<std::string> arguments = {"usage"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        const ReportRun run = runReport(folder, arguments, {"LC_ALL=C", "TZ=Europe/Moscow"});
        EXPECT_EQ(run.status, 2) << files.front();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "Не задан журнал звонков: первым после параметров идёт журнал звонков "
                           "(XML, JSON или CSV) или детализация счёта оператора.\n");
    }
}

// --data-mb is carried as given, into the summary and JSON; without it
// the key is null (the golden files).
TEST(UsageCommand, TheDataPerMonthIsCarriedAsGiven) {
    for (const char* megabytes : {"0", "15360", "1000000000000"}) {
        TempFolder folder;
        const ReportRun json =
            runReport(folder, {"usage", "--format", "json", "--data-mb", megabytes, kCallLog},
                      {"LC_ALL=C", "TZ=Europe/Moscow"});
        ASSERT_EQ(json.status, 0) << json.err;
        EXPECT_EQ(nlohmann::json::parse(json.out)["dataMegabytesPerMonth"].dump(),
                  std::string(megabytes));
        const ReportRun text = runReport(folder, {"usage", "--data-mb", megabytes, kCallLog},
                                         {"LC_ALL=C", "TZ=Europe/Moscow"});
        ASSERT_EQ(text.status, 0) << text.err;
        EXPECT_NE(text.out.find("\nМобильный интернет: " + std::string(megabytes) + " МБ/мес.\n"),
                  std::string::npos)
            << text.out;
    }
}

// The plans the package installs, on the example's calls and SMS with 15 GB
// a month: the monthly verdict. «Пакет 500» costs its fee in every month
// (340, 391 and 290 outgoing minutes fit its 500; 20 GB hold 15; its 100
// SMS parts hold each month's), and is the cheapest in September and
// October; in November «Посекундный 60/1» (330 + 1 ruble a connection + its
// seconds past 300 minutes) is cheaper.
TEST(UsageCommand, ThePlansOfTheExamplesGiveTheMonthlyVerdict) {
    TempFolder folder;
    const std::vector<std::string> arguments = {"usage",
                                                "--zone",
                                                "Europe/Moscow",
                                                "--currency",
                                                "rub",
                                                TARIFF_EXAMPLES_DIR "/calls.xml",
                                                TARIFF_EXAMPLES_DIR "/sms.xml",
                                                "--data-mb",
                                                "15360",
                                                TARIFF_EXAMPLES_DIR "/plans.ini"};
    const ReportRun text = runReport(folder, arguments);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.err, "");
    for (const char* line :
         {"\nТариф              2026-09-01   2026-10-01   2026-11-01      Среднее\n",
          "\nПакет 500               490.0*       490.0*       490.0        490.0\n",
          "\nПосекундный 60/1        566.9        729.7        452.4*       583.0\n",
          "\nСамый дешёвый в среднем: Пакет 500 — дешевле всех в 2 из 3 месяцев.\n",
          "\nЭкономия за год против Пятнадцать в день: от -312.0 до 2052.0 руб. (12 × меньшая и "
          "большая разница за месяц).\n"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;

    std::vector<std::string> json = arguments;
    json.insert(json.begin() + 1, {"--format", "json"});
    const ReportRun run = runReport(folder, json);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["cheapest"], "Пакет 500");
    EXPECT_EQ(report["billingMonths"].size(), 3u);
    EXPECT_EQ(report["billingMonths"][2]["from"], "2026-11-01");
    EXPECT_EQ(report["billingMonths"][2]["to"], "2026-11-30");
    EXPECT_EQ(report["billingMonths"][2]["cheapest"], "Посекундный 60/1");
    EXPECT_EQ(report["billingMonths"][0]["costs"]["Пакет 500"]["rub"], "490.0");
    EXPECT_EQ(report["cheapestInMonths"],
              (nlohmann::json{{"name", "Пакет 500"}, {"months", 2}, {"of", 3}}));
    EXPECT_EQ(report["yearlySaving"], (nlohmann::json{{"min", "-312.0"}, {"max", "2052.0"}}));
    EXPECT_EQ(report["tariffs"][0]["replay"]["rub"], "490.0");

    // --billing-day moves every tariff's months: from the 15th, two whole
    // ones lie in September 1 … November 30.
    std::vector<std::string> fifteenth = json;
    fifteenth.insert(fifteenth.begin() + 1, {"--billing-day", "15"});
    const ReportRun moved = runReport(folder, fifteenth);
    ASSERT_EQ(moved.status, 0) << moved.err;
    const auto months = nlohmann::json::parse(moved.out)["billingMonths"];
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0]["from"], "2026-09-15");
    EXPECT_EQ(months[1]["to"], "2026-11-14");
}

// A tariff whose BillingDay differs from the one shared is named; plan
// tariffs in a period without a whole month are in error and the run ends
// with the calculation error's status, the others priced.
TEST(UsageCommand, BillingDaysThatDifferAndPeriodsWithoutAWholeMonth) {
    TempFolder folder;
    const std::string plans = (folder.path() / "plans.ini").string();
    writeBytes(plans,
               "[Пятое]\nAb_Value=1\nOutPoint_Value=60\nInPoint_Value=60\nBillingDay=5\n"
               "[Десятое]\nAb_Value=1\nOutPoint_Value=60\nInPoint_Value=60\nBillingDay=10\n");
    const ReportRun run = runReport(
        folder, {"usage", "--zone", "Europe/Moscow", "--from", "2026-09-10", kCallLog, plans});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err,
              "Расчётный месяц тарифа «Десятое» начинается в другой день; все тарифы сравниваются "
              "по расчётным месяцам с 5-го числа.\n"
              "Пятое: в периоде нет ни одного целого расчётного месяца.\n"
              "Десятое: в периоде нет ни одного целого расчётного месяца.\n");
    EXPECT_NE(run.out.find("Расчётные месяцы с 5-го числа: в периоде нет ни одного целого "
                           "расчётного месяца.\n"),
              std::string::npos)
        << run.out;
}

// The example the package installs: figures worked out apart from the
// program, from the log's calls and the tariffs' prices. The calculator's
// model puts Минутный first; billed call by call, its whole minutes cost
// more than Секундный's seconds: 3 + (55,655 s × 0.0009 + 5,540 s ×
// 0.0005) / (91 / 30.436875) = 20.68 dollars a month.
TEST(UsageCommand, TheExampleLogNamesTheCheapestByItsCalls) {
    const std::string log = TARIFF_EXAMPLES_DIR "/calls.xml";
    const std::string tariffs = TARIFF_EXAMPLES_DIR "/tariffs.ini";
    TempFolder folder;
    const ReportRun text = runReport(folder, {"usage", "--zone", "Europe/Moscow", log, tariffs});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.err, "");
    EXPECT_NE(text.out.find("Для ваших звонков дешевле всего: Секундный — 20.7 USD/мес., "
                            "на 1.0 USD/мес. дешевле, чем Минутный."),
              std::string::npos)
        << text.out;

    const ReportRun json =
        runReport(folder, {"usage", "--format", "json", "--zone", "Europe/Moscow", log, tariffs});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto report = nlohmann::json::parse(json.out);
    EXPECT_EQ(report["cheapest"], "Секундный");
    EXPECT_EQ(report["days"], 91);
    EXPECT_EQ(report["calls"]["incoming"], 193);
    EXPECT_EQ(report["calls"]["outgoing"], 177);
    const struct {
        const char* name;
        const char* model;
        const char* replay;
        const char* replayRubles;
    } cases[] = {
        {"Минутный", "20.0", "21.7", "1951.8"},
        {"Секундный", "20.5", "20.7", "1861.2"},
    };
    for (const auto& c : cases) {
        const auto found = std::find_if(report["tariffs"].begin(), report["tariffs"].end(),
                                        [&](const auto& t) { return t["name"] == c.name; });
        ASSERT_NE(found, report["tariffs"].end()) << c.name;
        EXPECT_EQ((*found)["model"]["usd"], c.model) << c.name;
        EXPECT_EQ((*found)["replay"]["usd"], c.replay) << c.name;
        EXPECT_EQ((*found)["replay"]["rub"], c.replayRubles) << c.name;
    }
    for (const ReportRun* run : {&text, &json})
        EXPECT_EQ(run->out.find("+7900"), std::string::npos);
}

} // namespace
} // namespace tariff
