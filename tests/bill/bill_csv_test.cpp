#include "core/bill/bill_file.h"
#include "core/bill/bill_texts.h"
#include "core/call_log/call_log.h"

#include "core/text/windows1251.h"
#include "tests/bill/bill_printing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

using test::readBillText;

// An MTS detail as its personal account gives it: Windows-1251, ";", a
// title above the header, the number behind a direction mark, one column
// for durations, volumes and pieces, a total below.
const std::string kMtsUtf8 =
    "Детализация по номеру;;;;;;;\r\n"
    "Период: 01.09.2026 - 30.09.2026;;;;;;;\r\n"
    "Дата;Время;Номер;Зона вызова;Зона направления вызова/номер сессии;Услуга;"
    "Длительность/Объем (мин.:сек./Kb/шт.);Стоимость руб. без НДС\r\n"
    "01.09.2026;09:00:00;-->79161234567;Москва;Москва;Телеф.;1:05;4,00\r\n"
    "01.09.2026;09:10:00;<--74957654321;Москва;Москва;Телеф.;0:38;0,00\r\n"
    "01.09.2026;10:00:00;-->79161234567;Москва;Москва;sms o;1;1,50\r\n"
    "01.09.2026;10:05:00;<--79161234567;Москва;Москва;sms i;1;0\r\n"
    "01.09.2026;11:00:00;internet.mts.ru;Москва;;GPRS;2048,5;0,1694\r\n"
    "01.09.2026;11:30:00;;Москва;;Мобильный интернет;1,5 Мб;\r\n"
    "01.09.2026;12:00:00;-->79161234567;Москва;;mms;1;6,50\r\n"
    "01.09.2026;;;;;Абонентская плата;;300,00\r\n"
    "01.09.2026;13:00:00;-->89161234567;Москва;Москва;Исх. вызов;2:00:01;10,00\r\n"
    "01.09.2026;14:00:00;<--79161234567;Москва;Москва;Вх. вызов;45;0,00\r\n"
    "Мобильный интернет;;;;;;;\r\n"
    "01.09.2026;15:00:00;;Москва;;Роуминг;;12,00\r\n"
    "01.09.2026;16:00:00;-->79161234567;Москва;Москва;Телеф.;abc;1,00\r\n"
    "32.09.2026;16:00:00;-->79161234567;Москва;Москва;Телеф.;0:10;1,00\r\n"
    "01.09.2026;17:00:00;-->79161234567;Москва;Москва;Телеф.;0:10;дорого\r\n"
    "Итого;;;;;;;337,6694\r\n";

const std::vector<std::string> kMtsRows = {
    "4 outgoingCall 2026-09-01T09:00:00 65 s 4.00 #1",
    "5 incomingCall 2026-09-01T09:10:00 38 s 0.00 #2",
    "6 outgoingSms 2026-09-01T10:00:00 1 pc 1.50 #1",
    "7 incomingSms 2026-09-01T10:05:00 1 pc 0.00 #1",
    "8 data 2026-09-01T11:00:00 2048.500 KB 0.1694",
    "9 data 2026-09-01T11:30:00 1536 KB none",
    "10 mms 2026-09-01T12:00:00 1 pc 6.50 #1",
    "11 fee 2026-09-01T00:00:00 - 300.00 / Абонентская плата",
    "12 outgoingCall 2026-09-01T13:00:00 7201 s 10.00 #1",
    "13 incomingCall 2026-09-01T14:00:00 45 s 0.00 #1",
    "15 other 2026-09-01T15:00:00 - 12.00 / Роуминг",
};

const std::vector<std::string> kMtsNotes = {
    "строка 16: не прочитана длительность или объём",
    "строка 17: не прочитаны дата и время",
    "строка 18: не прочитана стоимость",
};

void expectMtsSummary(const BillSummary& s) {
    EXPECT_EQ(s.count(BillKind::OutgoingCall), 2u);
    EXPECT_EQ(s.count(BillKind::IncomingCall), 2u);
    EXPECT_EQ(s.count(BillKind::OutgoingSms), 1u);
    EXPECT_EQ(s.count(BillKind::IncomingSms), 1u);
    EXPECT_EQ(s.count(BillKind::Mms), 1u);
    EXPECT_EQ(s.count(BillKind::Data), 2u);
    EXPECT_EQ(s.count(BillKind::Fee), 1u);
    EXPECT_EQ(s.count(BillKind::Other), 1u);
    EXPECT_EQ(s.unreadable, 3u);
    EXPECT_EQ(s.totals, 1u);
    EXPECT_EQ(s.titles, 1u);
    EXPECT_EQ(s.notes, kMtsNotes);
    ASSERT_EQ(s.otherServices.size(), 1u);
    EXPECT_EQ(s.otherServices[0].service, "Роуминг");
    EXPECT_EQ(s.otherServices[0].rows, 1u);
}

TEST(CsvBill, ReadsAnMtsDetailInWindows1251) {
    const test::ReadBill read = readBillText(Windows1251().encode(kMtsUtf8));
    EXPECT_EQ(read.rows, kMtsRows);
    expectMtsSummary(read.summary);
}

TEST(CsvBill, ReadsTheSameDetailInUtf8WithAMark) {
    const test::ReadBill read = readBillText("\xEF\xBB\xBF" + kMtsUtf8);
    EXPECT_EQ(read.rows, kMtsRows);
    expectMtsSummary(read.summary);
}

TEST(CsvBill, BlockBoundariesChangeNothing) {
    const std::string bill = Windows1251().encode(kMtsUtf8);
    for (const std::size_t size : {1, 2, 3, 7, 64, 333}) {
        const test::ReadBill read = readBillText(bill, size);
        EXPECT_EQ(read.rows, kMtsRows) << "blocks of " << size;
        EXPECT_EQ(read.summary.notes, kMtsNotes) << "blocks of " << size;
    }
}

// An English export with a direction column and a unit column, commas.
TEST(CsvBill, ReadsDirectionAndUnitColumns) {
    const test::ReadBill read =
        readBillText("Date and time,Number,Service,Direction,Duration,Unit,Charge\n"
                     "2026-09-02 08:00:00,+7 916 123-45-67,Voice call,Outgoing,125,sec,\"2.50\"\n"
                     "2026-09-02 08:05:00,+7 495 765-43-21,SMS,Incoming,,,0.00\n"
                     "2026-09-02 08:06:00,,Mobile data,,300,KB,1.00\n"
                     "2026-09-02,,Monthly fee,,,,$10.00\n"
                     "2026-09-02 09:00:00,+7 916 123-45-67,Call,,60,sec,1.00\n"
                     "2026-09-02 09:10:00,,Data,,300,,1.00\n");
    EXPECT_EQ(read.rows, (std::vector<std::string>{
                             "2 outgoingCall 2026-09-02T08:00:00 125 s 2.50 #1",
                             "3 incomingSms 2026-09-02T08:05:00 1 pc 0.00 #2",
                             "4 data 2026-09-02T08:06:00 300 KB 1.00",
                             "5 fee 2026-09-02T00:00:00 - 10.00 / Monthly fee",
                             "6 other 2026-09-02T09:00:00 60 s 1.00 #1 / Call",
                         }));
    EXPECT_EQ(read.summary.notes, std::vector<std::string>{"строка 7: не указана единица объёма"});
}

TEST(CsvBill, OtherServicesAreNamedWithoutTheirDigits) {
    const test::ReadBill read = readBillText("Дата;Услуга;Стоимость\n"
                                             "01.09.2026;Роуминг;1\n01.09.2026;Роуминг;2\n"
                                             "01.09.2026;Звонок на 79161234567;3\n");
    ASSERT_EQ(read.summary.otherServices.size(), 2u);
    EXPECT_EQ(read.summary.otherServices[0].service, "Роуминг");
    EXPECT_EQ(read.summary.otherServices[0].rows, 2u);
    EXPECT_EQ(read.summary.otherServices[1].service, "Звонок на ###########");
}

TEST(CsvBill, NoHeaderIsRefusedByLine) {
    EXPECT_EQ(test::billRefusal("Дата;Время;Длительность;Тип\n01.09.2026;09:00;38;вх\n"),
              "строка 2: не найдена строка заголовка детализации со столбцами даты, услуги и "
              "стоимости");
    EXPECT_EQ(test::billRefusal(""), "строка 1: файл пуст");
    EXPECT_EQ(test::billRefusal("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1rest"),
              "строка 1: это таблица Excel старого формата (XLS); сохраните её в Excel как XLSX "
              "или CSV");
}

TEST(CsvBill, IsToldByItsHeader) {
    EXPECT_TRUE(looksLikeBill(kMtsUtf8));
    EXPECT_TRUE(looksLikeBill(Windows1251().encode(kMtsUtf8)));
    EXPECT_TRUE(looksLikeBill("%PDF-1.4\n"));
    EXPECT_TRUE(looksLikeBill("PK\x03\x04"));
    EXPECT_FALSE(looksLikeBill("Дата;Время;Номер;Длительность;Тип\n"));
    EXPECT_FALSE(looksLikeBill("<?xml version='1.0'?><calls/>"));
    EXPECT_FALSE(looksLikeBill(""));
}

// The call-log reader never takes a bill's SMS and data rows for calls.
TEST(CsvBill, TheCallLogReaderRefusesABill) {
    CallLogOptions options;
    try {
        readCallLogBytes(Windows1251().encode(kMtsUtf8), options);
        FAIL() << "read as a call log";
    } catch (const CallLogError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "строка 3: это детализация счёта оператора, а не журнал звонков: звонки, SMS и "
                  "интернет из детализации пока не учитываются; дайте журнал звонков телефона");
    }
}

} // namespace
} // namespace tariff
