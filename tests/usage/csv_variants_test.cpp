// The CSV logs phones and exporters write beside the common ones: iPhone
// exports with app calls, a type column beside the direction, a start and
// an end instead of a duration, dates in the three orders, the user's own
// column names.
#include "core/call_log/csv_columns.h"

#include "tests/calc/named_case.h"
#include "tests/usage/csv_log_case.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tariff {
namespace {

using test::CsvCase;
using test::CsvLogTest;
using test::moscow;

INSTANTIATE_TEST_SUITE_P(
    Exports, CsvLogTest,
    testing::Values(
        // Only the operator's calls count; an app's, even a missed one, is
        // an app's call.
        CsvCase{"IPhoneServices",
                "Call type,Date,Duration,Number,Contact,Service\n"
                "Incoming,2026-09-01 09:00:00,0:38,+79000000001,\"Иванов, Иван\",Phone\n"
                "Outgoing,2026-09-01 09:05:00,1:01,+79000000002,,WhatsApp Audio\n"
                "Outgoing,2026-09-01 09:10:00,12:00,+79000000003,,Teams Video\n"
                "Missed,2026-09-01 09:15:00,0:00,+79000000003,,Signal Audio\n"
                "Outgoing,2026-09-01 09:20:00,5,+79000000004,,\n"
                "Incoming,2026-09-01 09:25:00,7,+79000000004,,FaceTime Audio\n",
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:20:00Z 5"},
                "apps 4"},
        CsvCase{"TypeBeforeDirection",
                "Type,Direction,Date,Time,Duration,Number\n"
                "Voice call,Incoming,01.09.2026,09:00:00,0:38,+79000000001\n"
                "Voice call,Outgoing,01.09.2026,09:05:00,1:01,+79000000002\n"
                "Short message,Outgoing,01.09.2026,09:06:00,,+79000000002\n"
                "Voice call,Missed call,01.09.2026,09:10:00,0:00,+79000000003\n",
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:05:00Z 61"},
                "missed 1, other 1"},
        CsvCase{"DirectionBeforeType",
                "Направление;Тип;Дата и время;Длительность\n"
                "Входящий;Голосовой вызов;01.09.2026 09:00;38\n"
                "Исходящий;SMS;01.09.2026 09:06;0\n"
                "Исходящий;Голосовой вызов;01.09.2026 09:07;61\n",
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:07:00Z 61"},
                "other 1"},
        // A bill whose "Направление" is where the call went: no kind, so
        // every call still counts.
        CsvCase{"DirectionAsADestination",
                "Дата и время;Тип;Направление;Длительность\n"
                "01.09.2026 09:00;Входящий;Москва;38\n01.09.2026 09:05;Исходящий;Тверь;61\n",
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:05:00Z 61"},
                ""},
        // A switch's export: the talk is end - start, across midnight too;
        // an end before the start is no duration.
        CsvCase{"StartAndEnd",
                "Начало;Окончание;Направление\n"
                "01.09.2026 09:00:00;01.09.2026 09:00:38;вх\n"
                "01.09.2026 23:59:30;02.09.2026 00:01:01;исх\n"
                "01.09.2026 10:00:00;01.09.2026 09:59:00;исх\n"
                "01.09.2026 11:00:00;01.09.2026 11:00:00;исх\n",
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T20:59:30Z 91"},
                "zeroLength 1, unreadable 1",
                std::vector<std::string>{"строка 4: не прочитана длительность звонка"}},
        CsvCase{"DateTimeAndAnEndTime",
                "Дата;Время;Время окончания;Тип\n01.09.2026;09:00:00;09:01:05;вх\n",
                "",
                {"in 2026-09-01T06:00:00Z 65"},
                ""},
        CsvCase{"IsoEndsAndADurationWins",
                "start,end,duration,direction\n"
                "2026-09-01T09:00:00+03:00,2026-09-01T09:01:00+03:00,,out\n"
                "2026-09-01T09:05:00+03:00,2026-09-01T09:06:00+03:00,10,out\n",
                "",
                {"out 2026-09-01T06:05:00Z 10"},
                "unreadable 1"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    DateOrders, CsvLogTest,
    testing::Values(
        // The first row waits until the third shows the order.
        CsvCase{"DayFirstShownLater",
                "Date,Duration,Type\n01/09/2026 09:00,38,in\n05/09/2026 09:00,6,in\n"
                "13/09/2026 09:00,5,out\n",
                "",
                {"in 2026-09-01T06:00:00Z 38", "in 2026-09-05T06:00:00Z 6",
                 "out 2026-09-13T06:00:00Z 5"},
                ""},
        CsvCase{"MonthFirstShownLater",
                "Date,Duration,Type\n09/01/2026 9:00,38,in\n9/13/2026 9:00,5,out\n",
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-13T06:00:00Z 5"},
                ""},
        CsvCase{"MonthFirstWithTheTwelveHourClock",
                "Date,Duration,Type\n9/1/2026 9:00:00 AM,38,in\n9/13/2026 1:30:00 PM,5,out\n",
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-13T10:30:00Z 5"},
                ""},
        CsvCase{"DashesDayFirst",
                "Дата;Время;Длительность;Тип\n01-09-2026;09:00;38;вх\n30-09-2026;09:00;5;исх\n",
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-30T06:00:00Z 5"},
                ""},
        CsvCase{"YearFirstWithSlashes",
                "Date,Duration,Type\n2026/09/01 09:00,38,in\n2026/9/2 09:00,5,out\n",
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-02T06:00:00Z 5"},
                ""},
        CsvCase{"TheSameEitherWay",
                "Date,Duration,Type\n05/05/2026 09:00,38,in\n",
                "",
                {"in 2026-05-05T06:00:00Z 38"},
                ""},
        // What waits keeps its place: the unreadable row between is named
        // in file order, before the calls after it.
        CsvCase{"WaitingKeepsFileOrder",
                "Date,Duration,Type\n01/09/2026 09:00,38,in\n02/09/2026\n"
                "02/09/2026 09:00,долго,out\n13/09/2026 09:00,5,out\n13/09/2026 09:00\n",
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-13T06:00:00Z 5"},
                "unreadable 3",
                std::vector<std::string>{"строка 3: в строке меньше столбцов, чем в заголовке",
                                         "строка 4: не прочитана длительность звонка",
                                         "строка 6: в строке меньше столбцов, чем в заголовке"}},
        // Once the order is shown, a date against it is unreadable.
        CsvCase{"ADateAgainstTheOrderShown",
                "Date,Duration,Type\n13/09/2026 09:00,38,in\n09/14/2026 09:00,5,out\n",
                "",
                {"in 2026-09-13T06:00:00Z 38"},
                "unreadable 1",
                std::vector<std::string>{"строка 3: не прочитано время начала звонка"}},
        CsvCase{"OrderGivenMonthFirst",
                "Date,Duration,Type\n01/09/2026 09:00,38,in\n",
                "",
                {"in 2026-01-09T06:00:00Z 38"},
                "",
                std::nullopt,
                DateOrder::MonthDayYear},
        // Given year first, a date with the year last is no date; ISO ones
        // are read under any order.
        CsvCase{"OrderGivenYearFirst",
                "Date,Duration,Type\n01/09/2026 09:00,38,in\n2026/09/01 09:00,5,out\n"
                "2026-09-02T09:00:00+03:00,6,out\n",
                "",
                {"out 2026-09-01T06:00:00Z 5", "out 2026-09-02T06:00:00Z 6"},
                "unreadable 1",
                std::nullopt,
                DateOrder::YearMonthDay},
        CsvCase{"OrderGivenDayFirstAgainstTheFile",
                "Date,Duration,Type\n09/13/2026 09:00,38,in\n01/09/2026 09:00,5,out\n",
                "",
                {"out 2026-09-01T06:00:00Z 5"},
                "unreadable 1",
                std::nullopt,
                DateOrder::DayMonthYear}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(UsersColumns, CsvLogTest,
                         testing::Values(
                             // Units are taken off both names: "Сек" finds "Сек, с" and "Сек (с)".
                             CsvCase{"AUnitOnTheFilesSide",
                                     "Когда;Сек, с;Куда\n01.09.2026 09:00;38;исх\n",
                                     "start=Когда,duration=Сек,direction=Куда",
                                     {"out 2026-09-01T06:00:00Z 38"},
                                     ""},
                             CsvCase{"AUnitInBrackets",
                                     "Когда,Сек (с),Куда\n01.09.2026 09:00,38,исх\n",
                                     "start=Когда,duration=Сек,direction=Куда",
                                     {"out 2026-09-01T06:00:00Z 38"},
                                     ""},
                             CsvCase{"AUnitOnTheUsersSide",
                                     "Когда;Сек;Куда\n01.09.2026 09:00;38;исх\n",
                                     "start=Когда,duration=\"Сек, с\",direction=Куда",
                                     {"out 2026-09-01T06:00:00Z 38"},
                                     ""},
                             // A name as the file has it, unit and all, is that column, not the
                             // first of the same word.
                             CsvCase{"TheWholeNameFirst",
                                     "Когда;Сек, мин;Сек, с;Куда\n01.09.2026 09:00;1;60;исх\n",
                                     "start=Когда,duration=\"Сек, с\",direction=Куда",
                                     {"out 2026-09-01T06:00:00Z 60"},
                                     ""},
                             CsvCase{"TheWordAloneFindsTheFirst",
                                     "Когда;Сек, мин;Сек, с;Куда\n01.09.2026 09:00;1;60;исх\n",
                                     "start=Когда,duration=Сек,direction=Куда",
                                     {"out 2026-09-01T06:00:00Z 1"},
                                     ""},
                             CsvCase{
                                 "AnEndAndAServiceNamed",
                                 "From;To;Way;Via\n01.09.2026 09:00;01.09.2026 09:00:38;in;Phone\n"
                                 "01.09.2026 09:05;01.09.2026 09:06;out;Viber\n",
                                 "start=From,end=To,direction=Way,service=Via",
                                 {"in 2026-09-01T06:00:00Z 38"},
                                 "apps 1"}),
                         CaseName());

TEST(CsvVariants, AFileThatNeverShowsItsOrderIsRefusedNamingTheOption) {
    const std::string ask =
        "по датам не понять, день или месяц записан первым: укажите --date-order dmy или mdy";
    EXPECT_EQ(test::refusal("Date,Duration,Type\n01/09/2026 09:00,38,in\n02-09-2026 10:00,5,out\n"
                            "2026-09-03T09:00:00,7,in\n",
                            moscow()),
              "строка 2: " + ask);
    EXPECT_EQ(test::refusal("Дата;Время;Длительность;Тип\n05/05/2026;09:00;38;вх\n"
                            "01.09.2026;09:00;1;вх\n06/07/2026;09:00;38;вх\n",
                            moscow()),
              "строка 4: " + ask);
    // Given, the order decides.
    EXPECT_EQ(test::refusal("Date,Duration,Type\n01/09/2026 09:00,38,in\n",
                            moscow({}, DateOrder::DayMonthYear)),
              "");
}

TEST(CsvVariants, AMissingNamedColumnNamesTheOptionAndTheFilesHeadings) {
    const std::string bill = "Детализация\nНомер;+79000000001\nКогда;Сколько;Куда;;Сумма, 1 руб\n"
                             "01.09.2026 09:00;38;исх;;1\n";
    EXPECT_EQ(test::refusal(bill, moscow("start=Когда,duration=Длит,direction=Куда")),
              "строка 3: нет столбца «Длит», названного в --columns; столбцы в строке заголовка: "
              "«Когда», «Сколько», «Куда», «Сумма, # руб»");
    EXPECT_EQ(test::refusal(bill, moscow("start=Когда,duration=Длит,direction=Куда,sim=SIM")),
              "строка 3: нет столбцов «Длит», «SIM», названных в --columns; столбцы в строке "
              "заголовка: «Когда», «Сколько», «Куда», «Сумма, # руб»");
    // A line is shown only when two of its fields name columns: not the
    // title's "Номер" beside a number, nor the header with one name found.
    EXPECT_EQ(test::refusal(bill, moscow("start=When,duration=Длит,direction=Куда")),
              "строка 4: не найдена строка заголовка со столбцами, названными в --columns: "
              "«When», «Длит», «Куда»");
}

TEST(CsvColumnChoice, TakesQuotedNamesAndRefusesAKeyTwice) {
    const CsvColumnChoice choice =
        csvColumnChoice("duration=\"Сек, с\", start = \"Когда \"\"вх\"\"\"");
    EXPECT_EQ(choice.names[static_cast<std::size_t>(CsvColumn::Duration)], "сек, с");
    EXPECT_EQ(choice.names[static_cast<std::size_t>(CsvColumn::Start)], "когда \"вх");
    EXPECT_EQ(choice.given[static_cast<std::size_t>(CsvColumn::Start)], "Когда \"вх\"");
    const std::vector<std::pair<const char*, std::string>> refused = {
        {"duration=Сек,start=Когда,duration=Длит", "Столбец duration указан дважды"},
        {"duration=\"Сек, с", "Не закрыта кавычка в названии столбца duration"},
        {"duration=\"Сек\" с", "После кавычки в названии столбца duration нужна запятая"},
        {"kind=Тип", "Столбцы указываются как start=…,duration=…,direction=… (также date, time, "
                     "end, number, sim, service)"},
    };
    for (const auto& [text, message] : refused) {
        try {
            csvColumnChoice(text);
            ADD_FAILURE() << text;
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), message) << text;
        }
    }
}

} // namespace
} // namespace tariff
