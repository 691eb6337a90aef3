// How a CSV log's lines and records are cut: line ends of every kind, a
// quote that never closes, lines too long to read.
#include "tests/calc/named_case.h"
#include "tests/usage/csv_log_case.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

using test::CsvCase;
using test::CsvLogTest;

constexpr const char* kHeader = "date;duration;type;note\n";
const std::string kQuoteNote = "кавычка, открывшая поле, не закрыта";
const std::string kLongNote = "строка длиннее мегабайта";

// Rows of zero talk from line `from` on, starts a second apart, each with a
// note: read, they are counted as zero length; inside a quote, they are
// text.
std::string zeroRows(int count, const std::string& note = "b") {
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += std::to_string(1788250000 + i) + ";0;1;" + note + "\n";
    return rows;
}

// The header, a row whose note opens a quote and holds `field` and `lines`
// more lines, the last of which closes the quote, and a call after it.
std::string quoteOver(const std::string& field, int lines) {
    return kHeader + std::string("1788242400;38;1;\"") + field + "\n" + zeroRows(lines - 1) +
           "1788260000;0;1;c\"\n1788242460;5;2;\n";
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, CsvLogTest,
    testing::Values(
        // As a spreadsheet on an old Mac saves it: a title above the header.
        CsvCase{"CarriageReturnsAlone",
                "Детализация\rДата;Длительность;Тип\r01.09.2026 09:00;38;вх\r"
                "01.09.2026 09:05\r01.09.2026 09:10;61;исх\r",
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:10:00Z 61"},
                "unreadable 1",
                std::vector<std::string>{"строка 4: в строке меньше столбцов, чем в заголовке"}},
        CsvCase{"EveryKindInOneFile",
                "Start,Duration,Direction\r\n2026-09-01 09:00,38,in\r2026-09-01 09:01\n"
                "\r\n\r2026-09-01 09:02,5,out\r\n2026-09-01 09:03",
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:02:00Z 5"},
                "unreadable 2",
                std::vector<std::string>{"строка 3: в строке меньше столбцов, чем в заголовке",
                                         "строка 7: в строке меньше столбцов, чем в заголовке"}},
        CsvCase{"CarriageReturnsInsideAQuote",
                "date;duration;type;note\r1788242400;38;1;\"two\rlines\"\r1788242460;5;2;\r"
                "1788242520\r",
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:01:00Z 5"},
                "unreadable 1",
                std::vector<std::string>{"строка 5: в строке меньше столбцов, чем в заголовке"}}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Quotes, CsvLogTest,
    testing::Values(
        // A stray quote in a contact's name: that row is lost, not the rest.
        CsvCase{"NeverClosedTillTheEnd",
                kHeader + std::string("1788242400;38;1;\"Иванов\n1788242460;5;2;\n"
                                      "1788242520;7;1;\n"),
                "",
                {"out 2026-09-01T06:01:00Z 5", "in 2026-09-01T06:02:00Z 7"},
                "unreadable 1",
                std::vector<std::string>{"строка 2: " + kQuoteNote}},
        CsvCase{"NeverClosedOnTheLastLine",
                kHeader + std::string("1788242460;5;2;\n1788242400;38;1;\"Иванов"),
                "",
                {"out 2026-09-01T06:01:00Z 5"},
                "unreadable 1",
                std::vector<std::string>{"строка 3: " + kQuoteNote}},
        CsvCase{"ClosedAtTheEndOfTheText",
                kHeader + std::string("1788242460;5;2;\"Иванов\""),
                "",
                {"out 2026-09-01T06:01:00Z 5"},
                ""},
        CsvCase{"AHundredLinesAreOneField",
                quoteOver("a", 99),
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:01:00Z 5"},
                "",
                std::vector<std::string>{}},
        // Past its hundredth line the quote is taken as never closed: the
        // lines after the row are read as rows again, the closing one too.
        CsvCase{"AHundredAndOneLinesAreABrokenRow",
                quoteOver("a", 100),
                "",
                {"out 2026-09-01T06:01:00Z 5"},
                "zeroLength 100, unreadable 1",
                std::vector<std::string>{"строка 2: " + kQuoteNote}},
        CsvCase{"SixtyFourKilobytesAreOneField",
                quoteOver(std::string(65535, 'x'), 1),
                "",
                {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:01:00Z 5"},
                "",
                std::vector<std::string>{}},
        CsvCase{"AByteMoreIsABrokenRow",
                quoteOver(std::string(65536, 'x'), 1),
                "",
                {"out 2026-09-01T06:01:00Z 5"},
                "zeroLength 1, unreadable 1",
                std::vector<std::string>{"строка 2: " + kQuoteNote}},
        // A broken row resumes on its second line even when the quote
        // opened again there.
        CsvCase{"BrokenRowsOneAfterAnother",
                kHeader + std::string("1788242400;38;1;\"a\n1788242401;38;1;\"b\n") + zeroRows(99) +
                    "1788242460;5;2;\n",
                "",
                {"out 2026-09-01T06:01:00Z 5"},
                "zeroLength 99, unreadable 2",
                std::vector<std::string>{"строка 2: " + kQuoteNote, "строка 3: " + kQuoteNote}}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    LongLines, CsvLogTest,
    testing::Values(CsvCase{"AMegabyteIsALine",
                            kHeader + std::string("1788242400;38;1;") +
                                std::string((1 << 20) - 16, 'x') + "\n1788242460;5;2;\n",
                            "",
                            {"in 2026-09-01T06:00:00Z 38", "out 2026-09-01T06:01:00Z 5"},
                            "",
                            std::vector<std::string>{}},
                    CsvCase{"AByteMoreIsUnreadable",
                            kHeader + std::string("1788242400;38;1;") +
                                std::string((1 << 20) - 15, 'x') + "\r\n1788242460;5;2;\n",
                            "",
                            {"out 2026-09-01T06:01:00Z 5"},
                            "unreadable 1",
                            std::vector<std::string>{"строка 2: " + kLongNote}},
                    CsvCase{"WithoutALineEndToTheEnd",
                            kHeader + std::string("1788242460;5;2;\n1788242400;38;1;") +
                                std::string(1 << 20, '\0'),
                            "",
                            {"out 2026-09-01T06:01:00Z 5"},
                            "unreadable 1",
                            std::vector<std::string>{"строка 3: " + kLongNote}},
                    // The open quote runs into the long line: the row with the quote is
                    // broken, then the long line is one of its own.
                    CsvCase{"AQuoteIntoALongLine",
                            kHeader + std::string("1788242400;38;1;\"a\n") +
                                std::string((1 << 20) + 1, 'x') + "\n1788242460;5;2;\n",
                            "",
                            {"out 2026-09-01T06:01:00Z 5"},
                            "unreadable 2",
                            std::vector<std::string>{"строка 2: " + kQuoteNote,
                                                     "строка 3: " + kLongNote}}),
    CaseName());

} // namespace
} // namespace tariff
