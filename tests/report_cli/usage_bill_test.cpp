#include "tests/report_cli/run_report.h"
#include "tests/support/temp_folder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace tariff {
namespace {

using test::ReportRun;
using test::runReport;
using test::TempFolder;

// September's bill: two outgoing calls (1:30 and 0:45) and one of no
// length, an incoming one, an SMS of two pieces, one received, an MMS, two
// data sessions (2048 KB and 1 KB: 3 started MB), the monthly fee, an
// option, a roaming charge.
constexpr const char* kBill =
    "Дата;Время;Номер;Услуга;Длительность/Объем (мин.:сек./Kb/шт.);Стоимость, руб.\n"
    "01.09.2026;;;Абонентская плата;;0,00\n"
    "02.09.2026;10:00:00;-->79001112233;Телеф.;1:30;0,00\n"
    "02.09.2026;11:00:00;<--79001112233;Телеф.;2:00;0,00\n"
    "02.09.2026;12:00:00;-->79001112233;Телеф.;0:00;0,00\n"
    "03.09.2026;10:00:00;-->79001112233;sms o;2;0,00\n"
    "03.09.2026;11:00:00;<--79001112233;sms i;1;0,00\n"
    "03.09.2026;12:00:00;-->79001112233;mms;1;0,00\n"
    "10.09.2026;;;Опция «Безлимит»;;60,00\n"
    "15.09.2026;09:00:00;internet;Мобильный интернет;2048;0,00\n"
    "16.09.2026;09:00:00;internet;Мобильный интернет;1;0,00\n"
    "20.09.2026;09:00:00;;Роуминг;;15,00\n"
    "30.09.2026;20:00:00;-->79001112233;Телеф.;0:45;0,00\n";

// A phone's log of the same September and of October: 10 minutes out on 5
// September (the bill's days: left out), 2 minutes out on 5 October and 1 on
// 31 October (Moscow time).
constexpr const char* kLog =
    "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<calls count=\"3\">\n"
    "  <call number=\"+79001112233\" duration=\"600\" date=\"1788591600000\" type=\"2\" />\n"
    "  <call number=\"+79001112233\" duration=\"120\" date=\"1791183600000\" type=\"2\" />\n"
    "  <call number=\"+79001112233\" duration=\"60\" date=\"1793437200000\" type=\"2\" />\n"
    "</calls>\n";

// 1 ruble a started minute out, 1 a part past no package, 1 a started MB.
constexpr const char* kTariff = "[Данные]\nCurrency=RUB\nCurs_Value=90\nAb_Value=0\n"
                                "InPoint_Value=60\nOutPoint_Value=60\nOutDay_Value=1\n"
                                "OutNight_Value=1\nSmsPrice=1\nDataStepMegabytes=1\n"
                                "DataStepPrice=1\n";

TEST(UsageBill, TheBillsRowsAreCountedByKindAndLeftOutByName) {
    TempFolder folder;
    test::writeBytes(folder.file("bill.csv"), kBill);
    test::writeBytes(folder.file("plan.ini"), kTariff);
    const ReportRun run = runReport(
        folder, {"usage", "--format", "json", "--zone", "Europe/Moscow", "bill.csv", "plan.ini"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto json = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(json["calls"], nlohmann::ordered_json::parse(R"({"incoming": 1, "outgoing": 2})"));
    EXPECT_EQ(json["sms"],
              nlohmann::ordered_json::parse(R"({"sent": 1, "parts": 2, "received": 1, "mms": 1})"));
    const auto expected = nlohmann::ordered_json::parse(R"({
        "rows": {"outgoingCall": 3, "incomingCall": 1, "outgoingSms": 1, "incomingSms": 1,
                 "mms": 1, "data": 2, "fee": 2, "other": 1},
        "unreadable": 0,
        "leftOut": {"zeroLengthCalls": 1, "withoutDate": 0, "mms": 1, "fees": 2, "other": 1},
        "fees": [{"service": "Абонентская плата", "rows": 1},
                 {"service": "Опция «Безлимит»", "rows": 1}],
        "otherServices": [{"service": "Роуминг", "rows": 1}],
        "from": "2026-09-01", "to": "2026-09-30",
        "logCallsReplaced": 0, "logMessagesReplaced": 0,
        "dataMegabytes": 3,
        "dataMegabytesByMonth": [{"from": "2026-09-01", "to": "2026-09-30", "megabytes": 3}]})");
    EXPECT_EQ(json["bill"], expected);
    // September: 2 + 1 minutes, 2 parts, 3 MB.
    ASSERT_EQ(json["billingMonths"].size(), 1u);
    EXPECT_EQ(json["billingMonths"][0]["costs"]["Данные"]["rub"], "8.0");
}

// The bill with the log of September and October, and 100 MB a month
// given: the bill's calls and data count in September, the log's September
// call is left out, October has the log's 3 minutes and the 100 MB.
TEST(UsageBill, WithALogTheBillWinsOnItsDaysAndItsDataReplacesTheGivenMegabytes) {
    TempFolder folder;
    test::writeBytes(folder.file("bill.csv"), kBill);
    test::writeBytes(folder.file("calls.xml"), kLog);
    test::writeBytes(folder.file("plan.ini"), kTariff);
    const ReportRun run =
        runReport(folder, {"usage", "--format", "json", "--zone", "Europe/Moscow", "--data-mb",
                           "100", "calls.xml", "bill.csv", "plan.ini"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(json["calls"], nlohmann::ordered_json::parse(R"({"incoming": 1, "outgoing": 4})"));
    EXPECT_EQ(json["bill"]["logCallsReplaced"], 1);
    ASSERT_EQ(json["billingMonths"].size(), 2u);
    EXPECT_EQ(json["billingMonths"][0]["costs"]["Данные"]["rub"], "8.0");
    EXPECT_EQ(json["billingMonths"][1]["costs"]["Данные"]["rub"], "103.0");

    const ReportRun text = runReport(folder, {"usage", "--zone", "Europe/Moscow", "--data-mb",
                                              "100", "calls.xml", "bill.csv", "plan.ini"});
    EXPECT_NE(text.out.find("\nЗвонки и SMS за 2026-09-01 — 2026-09-30 взяты из детализации; из "
                            "журналов за эти дни не учтено звонков 1, SMS 0\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("\nМобильный интернет по детализации: 3 МБ; по расчётным месяцам: "
                            "2026-09-01 — 2026-09-30 3 МБ\n"),
              std::string::npos)
        << text.out;
    const ReportRun csv = runReport(folder, {"usage", "--format", "csv", "--zone", "Europe/Moscow",
                                             "calls.xml", "bill.csv", "plan.ini"});
    EXPECT_NE(csv.out.find(",logCallsReplaced,1\r\n"), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find(",outgoingCall,3\r\n"), std::string::npos) << csv.out;
}

} // namespace
} // namespace tariff
