// `tariff-report usage` never lets a number, a name or a SIM card of the log
// out: not in its outputs, its messages, nor any file it leaves behind.
#include "tests/report_cli/run_report.h"
#include "tests/report_cli/tariff_ini.h"
#include "tests/support/process_limits.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tariff {
namespace {

namespace fs = std::filesystem;

using test::ReportProcess;
using test::ReportRun;
using test::ReportSetup;
using test::runReport;
using test::TempFolder;

// Every form the log's numbers, names and SIM card could be shown in.
const char* const kSecrets[] = {
    "+79161234567", "79161234567", "89161234567",
    "9161234567",                                          // one number, all its forms
    "+74957654321", "74957654321", "4957654321",           // another
    "Контакт",      "Секретный",   "89701012345678901234", // a name, a SIM card
};

constexpr const char* kXmlHead =
    "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<calls count=\"5\">\n";
// Two counted calls, a missed one, one of zero length.
constexpr const char* kXmlCalls =
    "  <call number=\"+79161234567\" duration=\"61\" date=\"1788246000000\" type=\"2\" "
    "subscription_id=\"89701012345678901234\" readable_date=\"1 сент. 2026 г. 10:00:00\" "
    "contact_name=\"Контакт Секретный\" />\n"
    "  <call number=\"89161234567\" duration=\"45\" date=\"1788501600000\" type=\"1\" "
    "subscription_id=\"89701012345678901234\" contact_name=\"Контакт &#55357;&#56838;\" />\n"
    "  <call number=\"+74957654321\" duration=\"0\" date=\"1789027200000\" type=\"3\" "
    "subscription_id=\"89701012345678901234\" contact_name=\"Секретный\" />\n"
    "  <call number=\"4957654321\" duration=\"0\" date=\"1789905600000\" type=\"2\" "
    "subscription_id=\"89701012345678901234\" contact_name=\"Контакт Секретный\" />\n";

constexpr const char* kJsonCalls =
    "[{\"date\":\"1788246000000\",\"duration\":\"61\",\"type\":\"2\",\"number\":\"+79161234567\","
    "\"name\":\"Контакт Секретный\",\"subscription_id\":\"89701012345678901234\"},\n"
    " {\"date\":1788501600000,\"duration\":45,\"type\":1,\"number\":\"89161234567\","
    "\"name\":\"Контакт\",\"subscription_id\":\"89701012345678901234\"},\n"
    " {\"date\":\"1789027200000\",\"duration\":\"0\",\"type\":\"3\",\"number\":\"+74957654321\","
    "\"name\":\"Секретный\"}";

constexpr const char* kCsvHead = "Date,Time,Duration,Type,Number,Name,subscription_id\n";
constexpr const char* kCsvCalls =
    "2026-09-01,10:00:00,61,outgoing,+79161234567,Контакт Секретный,89701012345678901234\n"
    "2026-09-04,09:00:00,45,incoming,89161234567,Контакт,89701012345678901234\n"
    "2026-09-10,12:00:00,0,missed,+74957654321,Секретный,89701012345678901234\n";

std::string xml(const std::string& calls) {
    return kXmlHead + calls + "</calls>\n";
}

struct LogCase {
    const char* name;
    const char* file;
    std::string bytes;
    int status; // 1: read up to a break, what was read is written
    // Standard error with the output on standard output or in the file.
    std::string err;
};

std::vector<LogCase> logCases() {
    return {
        {"xml", "calls.xml", xml(kXmlCalls), 0, ""},
        {"json", "calls.json", kJsonCalls + std::string("]\n"), 0, ""},
        {"csv", "calls.csv", kCsvHead + std::string(kCsvCalls), 0, ""},
        {"xml, unreadable calls", "calls.xml",
         xml(kXmlCalls +
             std::string("  <call number=\"+79161234567\" duration=\"61\" date=\"+79161234567\" "
                         "type=\"2\" contact_name=\"Контакт Секретный\" />\n"
                         "  <call number=\"+79161234567\" duration=\"Контакт Секретный\" "
                         "date=\"1788246000000\" type=\"2\" />\n"
                         "  <call number=\"+79161234567\" duration=\"61\" "
                         "date=\"1788246000000\" type=\"\" contact_name=\"Секретный\" />\n"
                         "  <call number=\"+7916<1234567\" contact_name=\"Контакт\" />\n")),
         1,
         "calls.xml: строка 7: не прочитано время начала звонка.\n"
         "calls.xml: строка 8: не прочитана длительность звонка.\n"
         "calls.xml: строка 9: не прочитан тип звонка.\n"
         "calls.xml: строка 10: файл XML повреждён, дальше он не прочитан.\n"},
        {"json, unreadable calls", "calls.json",
         kJsonCalls +
             std::string(",\n {\"date\":\"+79161234567\",\"duration\":\"61\",\"type\":\"2\"},\n"
                         " {\"date\":\"1788246000000\",\"duration\":\"Секретный\","
                         "\"type\":\"2\"},\n"
                         " {\"number\":\"+79161234567\",\"name\":\"Контакт"),
         1,
         "calls.json: строка 4: не прочитано время начала звонка.\n"
         "calls.json: строка 5: не прочитана длительность звонка.\n"
         "calls.json: строка 6: файл JSON повреждён, дальше он не прочитан.\n"},
        {"csv, unreadable rows", "calls.csv",
         kCsvHead + std::string(kCsvCalls) +
             "2026-09-02,+79161234567,45,incoming,+79161234567,Контакт Секретный,1\n"
             "2026-09-03,11:00:00,Секретный,incoming,+79161234567,Контакт,1\n"
             "2026-09-03,11:00:00,30,,+79161234567,Контакт Секретный,1\n"
             "2026-09-05,+79161234567,Контакт Секретный\n",
         0,
         "calls.csv: строка 5: не прочитано время начала звонка.\n"
         "calls.csv: строка 6: не прочитана длительность звонка.\n"
         "calls.csv: строка 7: не прочитан тип звонка.\n"
         "calls.csv: строка 8: в строке меньше столбцов, чем в заголовке.\n"},
        {"csv, a quote never closed", "calls.csv",
         kCsvHead + std::string(kCsvCalls) +
             "2026-09-11,10:00:00,61,outgoing,+79161234567,\"Контакт Секретный,1\n",
         0, "calls.csv: строка 5: кавычка, открывшая поле, не закрыта.\n"},
        {"csv, dates that read two ways", "calls.csv",
         "Date,Time,Duration,Type,Number,Name\n"
         "01/09/2026,10:00:00,61,outgoing,+79161234567,Контакт Секретный\n",
         3,
         "calls.csv: строка 2: по датам не понять, день или месяц записан первым: укажите "
         "--date-order dmy или mdy.\n"},
        {"xml, broken", "calls.xml",
         kXmlHead +
             std::string("  <call number=\"+79161234567\" contact_name=\"Контакт <Секретный\" "
                         "subscription_id=\"89701012345678901234\" />\n"),
         3, "calls.xml: строка 3: файл XML повреждён, дальше он не прочитан.\n"},
        {"xml, not a call log", "calls.xml",
         "<contacts>\n  <contact number=\"+79161234567\" name=\"Контакт Секретный\" />\n"
         "</contacts>\n",
         3, "calls.xml: строка 1: это не журнал звонков.\n"},
        {"json, broken", "calls.json",
         "[{\"number\":\"+79161234567\",\n\"name\":\"Контакт Секретный\",\"date\":+79161234567}]\n",
         3, "calls.json: строка 2: файл JSON повреждён, дальше он не прочитан.\n"},
        {"json, not a call log", "calls.json",
         "{\"number\":\"+79161234567\",\"name\":\"Контакт Секретный\"}\n", 3,
         "calls.json: строка 2: это не журнал звонков.\n"},
        {"csv without a header", "calls.csv",
         "+79161234567;Контакт Секретный;89701012345678901234\n"
         "+74957654321;Секретный;89701012345678901234\n",
         3,
         "calls.csv: строка 2: не найдена строка заголовка со столбцами даты, длительности и "
         "направления звонка.\n"},
        {"csv, only missed calls", "calls.csv",
         kCsvHead + std::string("2026-09-10,12:00:00,0,missed,+79161234567,Контакт Секретный,1\n"),
         3, "calls.csv: строка 3: в журнале нет ни одного состоявшегося звонка с разговором.\n"},
    };
}

// The folders a program could be tempted to keep something in, all inside
// the test's folder and present, so that a write to them would succeed.
const char* const kHomeFolders[] = {"config", "data", "cache", "tmp"};

ReportSetup insideFolder(const TempFolder& folder) {
    for (const char* name : kHomeFolders)
        fs::create_directory(folder.path() / name);
    ReportSetup setup;
    setup.environment = {"LC_ALL=C", "XDG_DATA_HOME=" + folder.file("data"),
                         "XDG_CACHE_HOME=" + folder.file("cache"), "TMPDIR=" + folder.file("tmp")};
    return setup; // HOME and XDG_CONFIG_HOME: the folder and its "config"
}

// What is in the folder now, relative to it; links are not followed.
std::set<std::string> entries(const TempFolder& folder) {
    std::set<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path()))
        found.insert(fs::relative(entry.path(), folder.path()).string());
    return found;
}

void expectNoSecret(const std::string& text, const std::string& where) {
    for (const char* secret : kSecrets)
        EXPECT_EQ(text.find(secret), std::string::npos) << where << " holds " << secret;
}

TEST(UsagePrivacy, NoNumberNameOrSimOfTheLogLeavesTheProgram) {
    const std::string tariffs = test::flatSection("Поминутный", "5", "0.1");
    for (const LogCase& log : logCases()) {
        for (const char* format : {"text", "csv", "json"}) {
            for (const bool toFile : {false, true}) {
                const std::string what =
                    std::string(log.name) + ", " + format + (toFile ? ", -o" : ", stdout");
                TempFolder folder;
                test::writeBytes(folder.file(log.file), log.bytes);
                test::writeBytes(folder.file("tariffs.ini"), tariffs);
                const ReportSetup setup = insideFolder(folder);
                std::vector<std::string> arguments = {"usage", "--format", format, "--zone", "UTC"};
                if (toFile)
                    arguments.insert(arguments.end(), {"-o", "report.out"});
                arguments.insert(arguments.end(), {log.file, "tariffs.ini"});

                const ReportRun run = runReport(folder, arguments, setup);
                EXPECT_EQ(run.status, log.status) << what;
                EXPECT_EQ(run.err, log.err) << what;
                EXPECT_EQ(run.out.empty(), toFile || log.status == 3) << what;
                expectNoSecret(run.out, what + ": stdout");
                expectNoSecret(run.err, what + ": stderr");

                // Nothing but the output file is left, and the log is as it was.
                std::set<std::string> expected = {log.file, "tariffs.ini"};
                expected.insert(std::begin(kHomeFolders), std::end(kHomeFolders));
                if (toFile && log.status != 3)
                    expected.insert("report.out");
                const std::set<std::string> found = entries(folder);
                EXPECT_EQ(found, expected) << what;
                for (const std::string& name : found)
                    if (name != log.file && fs::is_regular_file(folder.path() / name))
                        expectNoSecret(test::readBytes(folder.path() / name), what + ": " + name);
                EXPECT_EQ(test::readBytes(folder.file(log.file)), log.bytes) << what;
                if (found.count("report.out") > 0) {
                    EXPECT_NE(test::readBytes(folder.file("report.out")), "") << what;
                }
            }
        }
    }
}

// A --sim that leaves no call names the log's cards, but a card's serial
// number (an ICCID) is never shown.
TEST(UsagePrivacy, ASimThatLeavesNoCallShowsNoSerialNumber) {
    const struct {
        const char* file;
        std::string bytes;
        std::string err;
    } cases[] = {
        {"calls.xml", xml(kXmlCalls),
         "calls.xml: строка 8: все звонки журнала — с других SIM-карт (--sim); SIM-карты в "
         "журнале: с длинными номерами, которые не показываются.\n"},
        {"calls.csv", kCsvHead + std::string(kCsvCalls),
         "calls.csv: строка 5: все звонки журнала — с других SIM-карт (--sim); SIM-карты в "
         "журнале: с длинными номерами, которые не показываются.\n"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        test::writeBytes(folder.file(c.file), c.bytes);
        const ReportRun run = runReport(folder, {"usage", "--zone", "UTC", "--sim", "1", c.file},
                                        insideFolder(folder));
        EXPECT_EQ(run.status, 3) << c.file;
        EXPECT_EQ(run.err, c.err) << c.file;
        EXPECT_EQ(run.out, "") << c.file;
        expectNoSecret(run.err, std::string(c.file) + ": stderr");
    }
}

// An SMS backup beside a call log: the messages' numbers, names and texts
// leave nothing either, in any output.
TEST(UsagePrivacy, NoNumberNameOrTextOfAnSmsBackupLeavesTheProgram) {
    const std::string sms =
        "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<smses count=\"4\">\n"
        "<sms protocol=\"0\" address=\"+79161234567\" date=\"1788246000000\" type=\"2\" "
        "body=\"Контакт, Секретный 9161234567\" contact_name=\"Контакт Секретный\" "
        "sub_id=\"89701012345678901234\" />\n"
        "<sms protocol=\"0\" address=\"89161234567\" date=\"1788246060000\" type=\"1\" "
        "body=\"Секретный &#55357;&#56838;\" contact_name=\"Контакт\" />\n"
        "<sms protocol=\"0\" address=\"4957654321\" date=\"вчера 74957654321\" type=\"2\" "
        "body=\"Секретный\" />\n"
        "<mms date=\"1788246120000\" msg_box=\"2\" address=\"+74957654321\"><parts><part "
        "text=\"Секретный\" /></parts></mms>\n</smses>\n";
    const std::string calls = xml(kXmlCalls);
    // A plan with free numbers and an SMS package: the numbers are
    // classified as the logs are read, and forgotten.
    const std::string tariffs = test::flatSection("Поминутный", "5", "0.1") +
                                "[Свои]\nAb_Value=1\nInPoint_Value=60\nOutPoint_Value=60\n"
                                "OutDay_Value=0.1\nFreeNumbers=7916\nPackageSms=1\nSmsPrice=1\n";
    for (const char* format : {"text", "csv", "json"}) {
        for (const bool toFile : {false, true}) {
            const std::string what = std::string(format) + (toFile ? ", -o" : ", stdout");
            TempFolder folder;
            test::writeBytes(folder.file("calls.xml"), calls);
            test::writeBytes(folder.file("sms.xml"), sms);
            test::writeBytes(folder.file("tariffs.ini"), tariffs);
            const ReportSetup setup = insideFolder(folder);
            std::vector<std::string> arguments = {"usage",      "--format", format,
                                                  "--zone",     "UTC",      "--from",
                                                  "2026-09-01", "--to",     "2026-09-30"};
            if (toFile)
                arguments.insert(arguments.end(), {"-o", "report.out"});
            arguments.insert(arguments.end(), {"sms.xml", "calls.xml", "sms.xml", "tariffs.ini"});

            const ReportRun run = runReport(folder, arguments, setup);
            EXPECT_EQ(run.status, 0) << what << run.err;
            // The unreadable message is named by its line, twice (the
            // backup was given twice).
            EXPECT_EQ(run.err, "sms.xml: строка 5: не прочитано время сообщения.\n"
                               "sms.xml: строка 5: не прочитано время сообщения.\n")
                << what;
            expectNoSecret(run.out, what + ": stdout");
            expectNoSecret(run.err, what + ": stderr");
            std::set<std::string> expected = {"calls.xml", "sms.xml", "tariffs.ini"};
            expected.insert(std::begin(kHomeFolders), std::end(kHomeFolders));
            if (toFile)
                expected.insert("report.out");
            const std::set<std::string> found = entries(folder);
            EXPECT_EQ(found, expected) << what;
            for (const std::string& name : found)
                if (name != "calls.xml" && name != "sms.xml" &&
                    fs::is_regular_file(folder.path() / name))
                    expectNoSecret(test::readBytes(folder.path() / name), what + ": " + name);
            EXPECT_EQ(test::readBytes(folder.file("sms.xml")), sms) << what;
        }
    }
}

// An operator's bill given to usage, as CSV or PDF, in every format: read as
// a log, and nothing of its numbers and names leaves the program, neither
// on its outputs nor in a file.
TEST(UsagePrivacy, NoNumberOrNameOfABillLeavesTheProgram) {
    const std::string csv =
        "Детализация по номеру +79161234567 (Контакт Секретный);;;;;\n"
        "Дата;Время;Номер;Услуга;Длительность/Объем (мин.:сек./Kb/шт.);Стоимость руб.\n"
        "01.09.2026;09:00:00;-->79161234567;Телеф.;1:05;4,00\n"
        "01.09.2026;10:05:00;<--74957654321;sms i;1;0\n"
        "01.09.2026;11:00:00;Контакт Секретный;Звонок 89161234567;1:00;1,00\n";
    const std::string pdf =
        test::readBytes(std::string(TARIFF_BILL_DATA_DIR) + "/mts.pdf"); // holds two of the numbers
    const struct {
        const char* file;
        std::string bytes;
    } bills[] = {{"bill.csv", csv}, {"bill.pdf", pdf}};
    const std::string tariffs = test::flatSection("Поминутный", "5", "0.1");
    for (const auto& bill : bills) {
        for (const char* format : {"text", "csv", "json"}) {
            const std::string what = std::string(bill.file) + ", " + format;
            TempFolder folder;
            test::writeBytes(folder.file(bill.file), bill.bytes);
            test::writeBytes(folder.file("tariffs.ini"), tariffs);
            const ReportRun run = runReport(folder,
                                            {"usage", "--format", format, "--zone", "UTC", "-o",
                                             "report.out", bill.file, "tariffs.ini"},
                                            insideFolder(folder));
            EXPECT_EQ(run.status, 0) << what << run.err;
            EXPECT_EQ(run.out, "") << what;
            expectNoSecret(run.err, what + ": stderr");
            expectNoSecret(test::readBytes(folder.file("report.out")), what + ": report.out");
            std::set<std::string> expected = {bill.file, "tariffs.ini", "report.out"};
            expected.insert(std::begin(kHomeFolders), std::end(kHomeFolders));
            EXPECT_EQ(entries(folder), expected) << what;
            EXPECT_EQ(test::readBytes(folder.file(bill.file)), bill.bytes) << what;
        }
    }
}

// The audit of a bill, as CSV or PDF, in every format, to standard output
// and to a file: nothing of its numbers and names leaves the program, and
// nothing is left beside the files given and the output.
TEST(UsagePrivacy, NoNumberOrNameOfAnAuditedBillLeavesTheProgram) {
    const std::string csv =
        "Детализация по номеру +79161234567 (Контакт Секретный);;;;;\n"
        "Дата;Время;Номер;Услуга;Длительность/Объем (мин.:сек./Kb/шт.);Стоимость руб.\n"
        "01.09.2026;09:00:00;-->79161234567;Телеф.;1:05;4,00\n"
        "01.09.2026;10:05:00;<--74957654321;sms i;1;0\n"
        "01.09.2026;11:00:00;Контакт Секретный;Звонок 89161234567;1:00;1,00\n";
    const std::string pdf = test::readBytes(std::string(TARIFF_BILL_DATA_DIR) + "/mts.pdf");
    const struct {
        const char* file;
        std::string bytes;
    } bills[] = {{"bill.csv", csv}, {"bill.pdf", pdf}};
    // FreeNumbers makes the numbers classified as they are read.
    const std::string tariffs = test::flatSection("Поминутный", "5", "0.1") + "FreeNumbers=7916\n";
    for (const auto& bill : bills) {
        for (const char* format : {"text", "csv", "json"}) {
            for (const bool toFile : {false, true}) {
                const std::string what =
                    std::string(bill.file) + ", " + format + (toFile ? ", -o" : ", stdout");
                TempFolder folder;
                test::writeBytes(folder.file(bill.file), bill.bytes);
                test::writeBytes(folder.file("tariffs.ini"), tariffs);
                std::vector<std::string> arguments = {"audit", "--format", format};
                if (toFile)
                    arguments.insert(arguments.end(), {"-o", "report.out"});
                arguments.insert(arguments.end(), {bill.file, "tariffs.ini"});
                const ReportRun run = runReport(folder, arguments, insideFolder(folder));
                EXPECT_EQ(run.status, 1) << what << run.err; // some rows differ
                EXPECT_EQ(run.out.empty(), toFile) << what;
                expectNoSecret(run.out, what + ": stdout");
                expectNoSecret(run.err, what + ": stderr");
                std::set<std::string> expected = {bill.file, "tariffs.ini"};
                expected.insert(std::begin(kHomeFolders), std::end(kHomeFolders));
                if (toFile)
                    expected.insert("report.out");
                EXPECT_EQ(entries(folder), expected) << what;
                if (toFile)
                    expectNoSecret(test::readBytes(folder.file("report.out")), what + ": file");
                EXPECT_EQ(test::readBytes(folder.file(bill.file)), bill.bytes) << what;
            }
        }
    }
}

// A crash while the log is in memory leaves no core image of it: started
// with a core limit of 1 MiB, the program holds a limit of 0 (soft and hard)
// once it has read the log. Its standard output is a pipe of one page that
// the test reads only after looking: the program waits in its write of the
// report, the log still held.
TEST(UsagePrivacy, NoCoreImageWhileTheLogIsInMemory) {
    TempFolder folder;
    test::writeBytes(folder.file("calls.xml"), xml(kXmlCalls));
    test::writeBytes(folder.file("tariffs.ini"), test::manyTariffsIni(60));
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    ASSERT_EQ(::fcntl(pipe[0], F_SETPIPE_SZ, 4096), 4096);
    ReportSetup setup = insideFolder(folder);
    setup.standardOutput = pipe[1];
    setup.coreSizeLimit = 1 << 20;
    // AddressSanitizer would lower the limit at start-up itself.
    setup.environment.push_back("ASAN_OPTIONS=disable_coredump=0");
    ReportProcess process(folder, {"usage", "--zone", "UTC", "calls.xml", "tariffs.ini"}, setup);
    ::close(pipe[1]);
    pollfd written{pipe[0], POLLIN, 0};
    ASSERT_EQ(::poll(&written, 1, 60000), 1) << "no report written";
    EXPECT_EQ(test::coreSizeLimits(process.pid()), "0 0");

    std::string report;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    const ReportRun run = process.wait();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GT(report.size(), 4096u); // so it did wait in its write
    expectNoSecret(report, "stdout");
}

} // namespace
} // namespace tariff
