#include "core/calc/error.h"
#include "core/document/comparison_document.h"
#include "core/document/loaded_logs.h"
#include "core/usage/call_zone.h"
#include "tests/support/named_terms.h"
#include "tests/support/temp_folder.h"
#include "tests/usage/moscow_time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tariff {
namespace {

using test::moscow;
using test::tariffOf;

// A package in rubles: 300 a month, 10 outgoing minutes and 1 SMS in it,
// then 2 a minute and 5 an SMS.
NamedTariff package() {
    return tariffOf("Пакет", {{"Curs", 100},
                              {"Ab", 300},
                              {"OutPoint", 60},
                              {"OutDay", 2},
                              {"OutNight", 2},
                              {"InPoint", 60},
                              {"Currency", kRub},
                              {"OutPackageMinutes", 10},
                              {"PackageSms", 1},
                              {"SmsPrice", 5}});
}

// No plan terms: dollars a minute, nothing else.
NamedTariff perMinute(const char* name, Extended dollars) {
    return tariffOf(name, {{"Curs", 100},
                           {"OutPoint", 60},
                           {"OutDay", dollars},
                           {"OutNight", dollars},
                           {"InPoint", 60}});
}

// 15 outgoing minutes on 1 September, 5 on 31 October (Moscow), two SMS
// sent on 2 September: the months from the 1st are September and October.
std::shared_ptr<const LoadedLogs> twoMonths(const std::string& callLog = "/logs/calls.xml",
                                            const std::string& smsBackup = "/logs/sms.xml") {
    ReadLogs read;
    CallLog calls;
    calls.calls = {{moscow(2026, 9, 1, 12, 0), 900, CallDirection::Outgoing},
                   {moscow(2026, 10, 31, 12, 0), 300, CallDirection::Outgoing}};
    read.callLogPaths = {callLog};
    read.callLogs.push_back(calls);
    SmsLog sms;
    sms.messages = {{moscow(2026, 9, 2, 10, 0), 1, SmsDirection::Sent, false},
                    {moscow(2026, 9, 2, 11, 0), 1, SmsDirection::Sent, false}};
    read.smsBackupPaths = {smsBackup};
    read.smsBackups.push_back(sms);
    return std::make_shared<const LoadedLogs>(mergedLogs(std::move(read)));
}

// By hand: September 300 + 5 minutes × 2 + 1 SMS × 5 = 315, October 300 (its
// 5 minutes in the package); the plain tariff 15 × 3 = 45 and 5 × 3 = 15
// rubles. Past each change of the comparison the months follow.
TEST(MonthsPricing, EveryTariffOnTheSameWholeMonths) {
    ComparisonDocument doc({}, '.');
    doc.addTariffs({package(), perMinute("Поминутный", 0.03)});
    doc.setCalculatorTariff(perMinute("Калькулятор", 0.01));
    doc.setLogs(twoMonths(), namedCallZone("Europe/Moscow"));
    const UsageReport* usage = doc.usage();
    ASSERT_NE(usage, nullptr);
    ASSERT_EQ(usage->billingDay, std::optional<unsigned>(1));
    ASSERT_EQ(usage->billingMonths.size(), 2u);
    EXPECT_EQ(usage->billingMonths[0].first, *dayNumber("2026-09-01"));
    EXPECT_EQ(usage->billingMonths[1].last, *dayNumber("2026-10-31"));
    ASSERT_EQ(usage->sms->parts, 2u);
    const PricedTariff& plan = usage->tariffs[0];
    ASSERT_EQ(plan.months.size(), 2u);
    EXPECT_EQ(plan.months[0].rubles, 315);
    EXPECT_EQ(plan.months[1].rubles, 300);
    EXPECT_EQ(plan.replay(Currency::rub), 307.5L);
    const PricedTariff& plain = usage->tariffs[1];
    ASSERT_EQ(plain.months.size(), 2u);
    EXPECT_NEAR(static_cast<double>(plain.months[0].rubles), 45, 1e-9);
    EXPECT_NEAR(static_cast<double>(plain.months[1].rubles), 15, 1e-9);
    // The calculator's tariff on the same months: 15 and 5 rubles.
    const PricedTariff* calculator = doc.calculatorTariff();
    ASSERT_NE(calculator, nullptr);
    ASSERT_EQ(calculator->months.size(), 2u);
    EXPECT_NEAR(static_cast<double>(calculator->replay(Currency::rub)), 10, 1e-9);

    // A fee typed: both months dearer by 100.
    NamedTariff dearer = package();
    dearer.params.monthlyFee = 400;
    doc.setValues(0, dearer.params);
    EXPECT_EQ(doc.usage()->tariffs[0].months[0].rubles, 415);
    EXPECT_EQ(doc.usage()->tariffs[0].months[1].rubles, 400);

    // From the 15th one month is whole, 15 September to 14 October, without
    // a call or an SMS: the fee alone, and nothing for the plain tariff.
    doc.setBillingDay(15);
    usage = doc.usage();
    ASSERT_EQ(usage->billingDay, std::optional<unsigned>(15));
    ASSERT_EQ(usage->billingMonths.size(), 1u);
    EXPECT_EQ(usage->billingMonths[0].first, *dayNumber("2026-09-15"));
    EXPECT_EQ(usage->tariffs[0].months[0].rubles, 400);
    EXPECT_EQ(usage->tariffs[1].months[0].rubles, 0);

    // Without plan terms the months go: the period's replay, as before.
    doc.remove(0);
    usage = doc.usage();
    EXPECT_FALSE(usage->billingDay.has_value());
    EXPECT_TRUE(usage->tariffs[0].months.empty());
}

// Every file of the logs is one the exports refuse to write over.
TEST(MonthsPricing, EveryLogIsKeptFromExports) {
    const test::TempFolder folder;
    for (const char* name : {"calls.xml", "sms.xml"})
        test::writeBytes(folder.file(name), "<calls/>\n");
    ComparisonDocument doc({}, '.');
    doc.addTariffs({package()});
    doc.setLogs(twoMonths(folder.file("calls.xml"), folder.file("sms.xml")),
                namedCallZone("Europe/Moscow"));
    EXPECT_EQ(doc.callLogPath(), folder.file("calls.xml"));
    EXPECT_THROW(doc.refuseExportTo(folder.file("sms.xml")), Error);
    EXPECT_THROW(doc.refuseExportTo(folder.file("calls.xml")), Error);
    EXPECT_NO_THROW(doc.refuseExportTo(folder.file("other.csv")));
}

} // namespace
} // namespace tariff
