#include "core/bill/bill_file.h"
#include "core/bill/excel_date.h"
#include "core/bill/xlsx_cells.h"

#include "tests/bill/bill_printing.h"
#include "tests/bill/xlsx_maker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

using test::readBillText;
using test::xlsxBytes;

const std::string kShared =
    "<si><t>Детализация</t></si>"
    "<si><t>Дата и время</t></si>"
    "<si><t>Услуга</t></si>"
    "<si><t>Длительность/Объем (мин.:сек./Kb/шт.)</t></si>"
    "<si><t>Стоимость, руб.</t></si>"
    "<si><t>Телеф.</t></si>"
    "<si><t>&lt;--79161234567</t></si>"
    "<si><r><t>sms</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\"> i</t></r></si>"
    "<si><t>Абонентская плата</t><rPh sb=\"0\" eb=\"1\"><t>абон</t></rPh></si>";

// Styles: 0 plain, 1 elapsed time [h]:mm:ss (custom 164), 2 a date
// (built-in 14), 3 a time of day (built-in 21).
const std::vector<int> kStyles = {0, 164, 14, 21};
const std::string kCustom = "<numFmt numFmtId=\"164\" formatCode=\"[h]:mm:ss\"/>";

// Shared strings and inline strings, numbers, serial dates with and
// without their time, an ISO date cell, a duration styled as a time, a
// charge stored with a binary fraction, cells placed by their letters or
// by their order, a row number skipped.
const std::string kRows =
    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
    "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>1</v></c><c r=\"B3\" t=\"inlineStr\"><is><t>Номер</t>"
    "</is></c><c r=\"C3\" t=\"s\"><v>2</v></c><c r=\"D3\" t=\"s\"><v>3</v></c>"
    "<c r=\"E3\" t=\"s\"><v>4</v></c></row>"
    "<row r=\"4\"><c r=\"A4\" s=\"2\"><v>46266.375</v></c><c r=\"B4\" t=\"inlineStr\"><is>"
    "<t>--&gt;79161234567</t></is></c><c r=\"C4\" t=\"s\"><v>5</v></c>"
    "<c r=\"D4\" s=\"1\"><v>7.5231481481481482E-4</v></c><c r=\"E4\"><v>3.9999999999999996</v></c>"
    "</row>"
    "<row r=\"5\"><c r=\"A5\" t=\"d\"><v>2026-09-01T10:00:00</v></c><c r=\"B5\" t=\"s\"><v>6</v>"
    "</c><c r=\"C5\" t=\"s\"><v>7</v></c><c r=\"D5\"><v>1</v></c><c r=\"E5\"><v>0</v></c></row>"
    "<row r=\"6\"><c r=\"A6\" s=\"2\"><v>46266</v></c><c r=\"C6\" t=\"s\"><v>8</v></c>"
    "<c r=\"E6\"><v>300</v></c></row>"
    "<row><c><v>46266.5</v></c><c/><c t=\"inlineStr\"><is><t>GPRS</t></is></c><c><v>2048</v></c>"
    "<c><v>0.1694</v></c></row>"
    "<row r=\"9\"><c r=\"A9\"><v>46266.75</v></c><c r=\"C9\" t=\"str\"><f>A1</f><v>Роуминг</v>"
    "</c><c r=\"E9\" t=\"e\"><v>#DIV/0!</v></c></row>"
    "<row r=\"10\"><c r=\"A10\"><v>46266.75</v></c><c r=\"C10\" t=\"inlineStr\"><is><t>Роуминг"
    "</t></is></c><c r=\"E10\"><v>12</v></c></row>"
    "<row r=\"11\"><c r=\"A11\" t=\"inlineStr\"><is><t>Итого</t></is></c><c r=\"E11\"><v>316</v>"
    "</c></row>";

TEST(XlsxBill, ReadsTheFirstSheetsCells) {
    const test::ReadBill read = readBillText(xlsxBytes(kRows, kShared, kStyles, kCustom));
    EXPECT_EQ(read.rows, (std::vector<std::string>{
                             "4 outgoingCall 2026-09-01T09:00:00 65 s 4.00 #1",
                             "5 incomingSms 2026-09-01T10:00:00 1 pc 0.00 #1",
                             "6 fee 2026-09-01T00:00:00 - 300.00 / Абонентская плата",
                             "7 data 2026-09-01T12:00:00 2048 KB 0.1694",
                             "10 other 2026-09-01T18:00:00 - 12.00 / Роуминг",
                         }));
    // An error cell is no charge; the total is counted apart, the title
    // above the header is no row.
    EXPECT_EQ(read.summary.notes, std::vector<std::string>{"строка 9: не прочитана стоимость"});
    EXPECT_EQ(read.summary.titles, 0u);
    EXPECT_EQ(read.summary.totals, 1u);
}

// Dates and times apart, a date system from 1904, a time column of day
// fractions, shared strings cut to their longest.
TEST(XlsxBill, ReadsDatesOf1904AndTimesApart) {
    const std::string rows =
        "<row r=\"1\"><c t=\"inlineStr\"><is><t>Дата</t></is></c><c t=\"inlineStr\"><is>"
        "<t>Время</t></is></c><c t=\"inlineStr\"><is><t>Тип</t></is></c><c t=\"inlineStr\"><is>"
        "<t>Длительность, сек</t></is></c><c t=\"inlineStr\"><is><t>Сумма</t></is></c></row>"
        "<row r=\"2\"><c s=\"2\"><v>44804</v></c><c s=\"3\"><v>0.375</v></c>"
        "<c t=\"inlineStr\"><is><t>Исходящий вызов</t></is></c><c><v>59</v></c><c><v>1.5</v></c>"
        "</row>"
        "<row r=\"3\"><c><v>44804</v></c><c><v>44804.5</v></c>"
        "<c t=\"inlineStr\"><is><t>Входящий вызов</t></is></c><c><v>7</v></c><c><v>0</v></c>"
        "</row>";
    const test::ReadBill read =
        readBillText(xlsxBytes(rows, "", kStyles, kCustom, "<workbookPr date1904=\"1\"/>"));
    EXPECT_EQ(read.rows, (std::vector<std::string>{
                             "2 outgoingCall 2026-09-01T09:00:00 59 s 1.50",
                             "3 incomingCall 2026-09-01T12:00:00 7 s 0.00",
                         }));
}

TEST(XlsxBill, DamagedOrHeaderlessWorkbooksAreRefused) {
    EXPECT_EQ(test::billRefusal("PK\x03\x04 not really"),
              "строка 1: файл XLSX повреждён, дальше он не прочитан");
    EXPECT_EQ(test::billRefusal(xlsxBytes("<row r=\"1\"><c t=\"inlineStr\"><is><t>Дата</t>"
                                          "</is></c></row>",
                                          "")),
              "строка 1: не найдена строка заголовка детализации со столбцами даты, услуги и "
              "стоимости");
    EXPECT_EQ(test::billRefusal(xlsxBytes("<row><c><v>1</v></row>", "")),
              "строка 1: файл XLSX повреждён, дальше он не прочитан");
    EXPECT_EQ(test::billRefusal(test::zipBytes({{"xl/workbook.xml", "<workbook/>"}})),
              "строка 1: в файле XLSX нет листа с таблицей");
}

TEST(ExcelDate, SerialsOfThe1900And1904Systems) {
    const struct {
        const char* serial;
        bool date1904;
        const char* text;
    } cases[] = {
        {"1", false, "1900-01-01 00:00:00"},
        {"59", false, "1900-02-28 00:00:00"},
        {"60", false, "none"}, // the 29th of February 1900 that never was
        {"61", false, "1900-03-01 00:00:00"},
        {"25569", false, "1970-01-01 00:00:00"},
        {"46266.375", false, "2026-09-01 09:00:00"},
        {"46266.99999", false, "2026-09-01 23:59:59"},
        {"46266.999999", false, "2026-09-02 00:00:00"},
        {"0", true, "1904-01-01 00:00:00"},
        {"44804.375", true, "2026-09-01 09:00:00"},
        {"-1", false, "none"},
        {"1e9", false, "none"},
        {"abc", false, "none"},
        {"", false, "none"},
    };
    for (const auto& c : cases) {
        const auto seconds = excelSerialSeconds(c.serial, c.date1904);
        EXPECT_EQ(seconds ? localDateText(*seconds, false) : "none", c.text) << c.serial;
    }
    EXPECT_EQ(excelClockText("0.5"), "12:00:00");
    EXPECT_EQ(excelClockText("7.5231481481481482E-4"), "00:01:05");
    EXPECT_EQ(excelClockText("1.25"), "30:00:00");
}

TEST(XlsxCells, ColumnsAndNumberFormats) {
    EXPECT_EQ(xlsxColumn("A7"), 0u);
    EXPECT_EQ(xlsxColumn("E12"), 4u);
    EXPECT_EQ(xlsxColumn("AB1"), 27u);
    EXPECT_EQ(xlsxColumn("BL1"), 63u);
    EXPECT_EQ(xlsxColumn("BM1"), std::nullopt); // past the 64 read
    EXPECT_EQ(xlsxColumn("12"), std::nullopt);
    EXPECT_EQ(numberFormatOfCode("dd.mm.yyyy"), XlsxNumberFormat::Date);
    EXPECT_EQ(numberFormatOfCode("dd.mm.yyyy hh:mm"), XlsxNumberFormat::DateTime);
    EXPECT_EQ(numberFormatOfCode("[h]:mm:ss"), XlsxNumberFormat::Time);
    EXPECT_EQ(numberFormatOfCode("mm:ss"), XlsxNumberFormat::Time);
    EXPECT_EQ(numberFormatOfCode("#,##0.00\\ \"руб\""), XlsxNumberFormat::Plain);
    EXPECT_EQ(numberFormatOfCode("[Red]0.00;\"d\""), XlsxNumberFormat::Plain);
    EXPECT_EQ(numberFormatOfCode("General"), XlsxNumberFormat::Plain);
}

} // namespace
} // namespace tariff
