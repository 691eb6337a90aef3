#include "core/call_log/call_log.h"
#include "core/call_log/csv_columns.h"

#include "core/text/windows1251.h"
#include "tests/calc/named_case.h"
#include "tests/usage/call_log_printing.h"
#include "tests/usage/csv_log_case.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tariff {
namespace {

using test::callTexts;
using test::CsvCase;
using test::CsvLogTest;
using test::moscow;
using test::skipText;

// An operator's bill as its site gives it: Windows-1251, ";", a title
// above the header, date and time apart, m:ss, a total below.
const std::string kBillUtf8 = "Детализация звонков;;;;\r\n"
                              "Период: сентябрь 2026;;;;\r\n"
                              "Дата;Время;Номер;Длительность, мин:сек;Тип\r\n"
                              "01.09.2026;09:00:00;+79000000001;0:38;Входящий\r\n"
                              "01.09.2026;09:05:00;+79000000002;1:01;Исходящий\r\n"
                              "01.09.2026;09:10:00;+79000000002;0:00;Исходящий\r\n"
                              "01.09.2026;09:15:00;+79000000003;0:00;Пропущенный\r\n"
                              "01.09.2026;09:20:00;+79000000003;1:02:03;SMS\r\n"
                              "Итого;;;1:39;\r\n";

std::string bill1251() {
    return Windows1251().encode(kBillUtf8);
}

const std::vector<std::string> kBillCalls = {"in 2026-09-01T06:00:00Z 38",
                                             "out 2026-09-01T06:05:00Z 61"};

TEST(CsvCallLog, ReadsAWindows1251BillWithSemicolonsAndMinutes) {
    const CallLog log = readCallLogBytes(bill1251(), moscow());
    EXPECT_EQ(callTexts(log), kBillCalls);
    EXPECT_EQ(skipText(log.skipped), "missed 1, other 1, zeroLength 1, unreadable 1");
    EXPECT_EQ(log.unreadable,
              std::vector<std::string>{"строка 9: не прочитано время начала звонка"});
}

TEST(CsvCallLog, ReadsTheSameBillInUtf8) {
    EXPECT_EQ(callTexts(readCallLogBytes(kBillUtf8, moscow())), kBillCalls);
}

TEST(CsvCallLog, BlockBoundariesChangeNothing) {
    const std::string bill = bill1251();
    for (std::size_t size = 1; size <= 48; ++size) {
        const CallLog log = readCallLogBytes(bill, moscow(), size);
        EXPECT_EQ(callTexts(log), kBillCalls) << "blocks of " << size;
        EXPECT_EQ(log.unreadable,
                  std::vector<std::string>{"строка 9: не прочитано время начала звонка"})
            << "blocks of " << size;
    }
}

TEST_P(CsvLogTest, ReadsTheCalls) {
    test::expectReadAsTheCaseSays(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Logs, CsvLogTest,
    testing::Values(
        CsvCase{"Utf8WithBomCommasIsoAndEpoch",
                "\xEF\xBB\xBFnumber,date,duration,type,name\n"
                "\"+79000000001\",2026-09-01T09:00:00+03:00,38,incoming,\"Иванов, Иван\"\n"
                "+79000000002,1788242460000,61,outgoing,\n"
                "+79000000002,1788242460000,61,outgoing,\n",
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:01:00Z 61"},
                "duplicate 1"},
        CsvCase{"BomThenABlankLine",
                "\xEF\xBB\xBF\nStart,Duration (s),Direction\n2026-09-01 09:00,38,in\n",
                "",
                {"in 2026-09-01T06:00:00Z 38"},
                ""},
        CsvCase{"ABomAfterTheFirstLineIsNoBom",
                "a\n\xEF\xBB\xBFStart,Duration (s),Direction\n"
                "Start,Duration (s),Direction\n2026-09-01 09:00,38,in\n",
                "",
                {"in 2026-09-01T06:00:00Z 38"},
                ""},
        CsvCase{"LocalTimeAmbiguousOnTheNightOfTheChange",
                "Дата и время;Длительность;Направление\n26.10.2014 01:30;60;вх\n"
                "26.10.2014 02:30;60;исх.\n",
                "",
                {"in 2014-10-25T21:30:00Z 60", "out 2014-10-25T23:30:00Z 60"},
                ""},
        CsvCase{"ZeroLengthIncoming",
                "Start,Duration (s),Direction\n2026-09-01 09:00,0,in\n2026-09-01 09:01,1,in\n",
                "",
                {"in 2026-09-01T06:01:00Z 1"},
                "zeroLength 1"},
        CsvCase{"UsersColumns",
                "Когда;Сколько;Куда\n01.09.2026 09:00;38;исх\n",
                "start=Когда,duration=сколько,direction=КУДА",
                {"out 2026-09-01T06:00:00Z 38"},
                ""},
        CsvCase{"UsersColumnBesideFoundOnes",
                "Дата;Длит.;Тип;Звонок\n01.09.2026 09:00;38;SMS;входящий\n",
                "direction=Звонок",
                {"in 2026-09-01T06:00:00Z 38"},
                ""},
        CsvCase{"ShortRow",
                "Дата и время;Длительность;Тип\n01.09.2026 09:00;38\n01.09.2026 09:01;38;1\n",
                "",
                {"in 2026-09-01T06:01:00Z 38"},
                "unreadable 1"},
        CsvCase{"QuotedLineEndInAField",
                "date;duration;type;note\n1788242400;38;1;\"two\nlines\"\n1788242460;5;2;\n",
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:01:00Z 5"},
                ""}),
    CaseName());

// Whole or in small blocks; a byte-order mark is no line of its own.
TEST(CsvCallLog, AShortRowIsNamedWithItsLine) {
    const std::string log =
        "Дата и время;Длительность;Тип\n01.09.2026 09:00;38;1\n\n01.09.2026 09:00;38\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {log, "строка 4: в строке меньше столбцов, чем в заголовке"},
        {"\xEF\xBB\xBF" + log, "строка 4: в строке меньше столбцов, чем в заголовке"},
        {"\xEF\xBB\xBF\n" + log, "строка 5: в строке меньше столбцов, чем в заголовке"},
    };
    for (const auto& [bytes, note] : cases)
        for (const std::size_t size : {std::size_t{65536}, std::size_t{1}, std::size_t{2},
                                       std::size_t{3}, std::size_t{4}, std::size_t{5}})
            EXPECT_EQ(readCallLogBytes(bytes, moscow(), size).unreadable,
                      std::vector<std::string>{note})
                << "blocks of " << size << " in " << testing::PrintToString(bytes);
}

struct RefusedCsvCase {
    std::string name;
    std::string bytes;
    std::string columns;
    std::string message;
};

class RefusedCsvTest : public testing::TestWithParam<RefusedCsvCase> {};

TEST_P(RefusedCsvTest, NamesTheLine) {
    const RefusedCsvCase& c = GetParam();
    EXPECT_EQ(test::refusal(c.bytes, moscow(c.columns)), c.message);
}

std::string junkLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "Детализация;;\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Logs, RefusedCsvTest,
    testing::Values(
        RefusedCsvCase{"NoHeader", "a,b,c\n1,2,3\n4,5,6\n", "",
                       "строка 3: не найдена строка заголовка со столбцами даты, длительности и "
                       "направления звонка"},
        RefusedCsvCase{"NoHeaderNoLastLineEnd", "a,b,c\n1,2,3\n4,5,6", "",
                       "строка 3: не найдена строка заголовка со столбцами даты, длительности и "
                       "направления звонка"},
        RefusedCsvCase{"HeaderTooFarDown",
                       junkLines(30) + "Дата и время;Длительность;Тип\n01.09.2026 09:00;38;1\n", "",
                       "строка 30: не найдена строка заголовка со столбцами даты, длительности и "
                       "направления звонка"},
        RefusedCsvCase{"LineTooLongForAHeader", "a;b\n" + std::string(2 << 20, 'x') + "\n", "",
                       "строка 2: не найдена строка заголовка со столбцами даты, длительности и "
                       "направления звонка"},
        RefusedCsvCase{"NoDuration", "Детализация\nДата;Номер;Тип\n01.09.2026 09:00;+7900;вх\n", "",
                       "строка 2: нет столбца с длительностью звонка"},
        RefusedCsvCase{"NoDirection", "Дата;Время;Длительность\n01.09.2026;09:00;38\n", "",
                       "строка 1: нет столбца с направлением звонка"},
        RefusedCsvCase{"UsersColumnMissing", "Когда;Сколько;Куда\n01.09.2026 09:00;38;исх\n",
                       "start=Когда,duration=Длительность,direction=Куда",
                       "строка 1: нет столбца «Длительность», названного в --columns; столбцы в "
                       "строке заголовка: «Когда», «Сколько», «Куда»"},
        RefusedCsvCase{"HeaderOnly", "Дата и время;Длительность;Тип\n", "",
                       "строка 2: в журнале нет ни одного звонка"}),
    CaseName());

TEST(CsvColumnChoice, ReadsTheUsersNames) {
    const CsvColumnChoice choice =
        csvColumnChoice("start=Дата звонка, duration=Длит.,direction=Тип");
    EXPECT_EQ(choice.names[static_cast<std::size_t>(CsvColumn::Start)], "дата звонка");
    EXPECT_EQ(choice.names[static_cast<std::size_t>(CsvColumn::Duration)], "длит.");
    EXPECT_EQ(choice.names[static_cast<std::size_t>(CsvColumn::Direction)], "тип");
}

TEST(CsvColumnChoice, RefusesWhatIsNoListOfColumns) {
    for (const char* text : {"start", "when=Дата", "start=", "start=Дата,,"})
        EXPECT_THROW(csvColumnChoice(text), Error) << text;
}

} // namespace
} // namespace tariff
