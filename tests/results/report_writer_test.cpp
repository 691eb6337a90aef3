/*
 * Saves result tables with writeReport and checks the bytes that reach the disk: line count,
 * padding, encoding and line ends. Each table starts as test::headedTable(), a heading and 100
 * rows, and is saved blank, with cells set by hand or after calculate. writtenReport does the save
 * and reads the file back, and splitLines cuts the bytes into lines where single rows matter. The
 * overwrite test handles its own path, because it needs a file there beforehand.
 */
#include "core/results/report_writer.h"

#include "tests/support/examples.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

constexpr std::size_t kLineBytes = 36 + 2; // three cells of 11 + 1, CR LF

// A lone CR or LF stays inside its line. Empty input passes the end check and gives no lines, so
// callers assert the count before they index.
std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "the last line does not end with CR LF";
    return lines;
}

std::string writtenReport(const ResultTable& table) {
    test::TempFolder folder;
    const std::string file = folder.file("report.txt");
    writeReport(table, file);
    return test::readBytes(file);
}

TEST(ReportWriter, BeforeAnyCalculationWrites101LinesWithBlankCosts) {
    const std::string bytes = writtenReport(test::headedTable());
    // 101 * 38 = 3838 bytes; this holds only while no cell is longer than 11 characters.
    EXPECT_EQ(bytes.size(), 101 * kLineBytes);
    const auto lines = splitLines(bytes);
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[1], "         10 " + std::string(24, ' '));
    EXPECT_EQ(lines[100], "       1000 " + std::string(24, ' '));
}

TEST(ReportWriter, HeadingLineIsInWindows1251) {
    const auto lines = splitLines(writtenReport(test::headedTable()));
    ASSERT_FALSE(lines.empty());
    // Cyrillic letters count as one character each: 9 letters, 2 spaces.
    EXPECT_EQ(lines[0], "  \xCC\xE8\xED./\xEC\xE5\xF1. "
                        "   USD/\xEC\xE5\xF1. "
                        "  \xF0\xF3\xE1./\xEC\xE5\xF1. ");
}

// Cost texts put straight into the table, as a calculation would leave them.
struct LineCase {
    const char* name;
    const char* dollars;
    const char* rubles;
    const char* line; // the line of row 1, without CR LF
};

class ReportLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReportLine, IsPaddedToElevenCharacters) {
    const LineCase& c = GetParam();
    ResultTable table = test::headedTable();
    // The column comes first, then the row; row 0 is the heading, so row 1 lands in lines[1].
    table.setCell(1, 1, c.dollars);
    table.setCell(2, 1, c.rubles);
    const auto lines = splitLines(writtenReport(table));
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[1], c.line);
}

// Padding goes on the left: "4,5" gets 8 spaces. A text of 11 characters gets none, and a longer
// one is neither cut nor allowed to swallow the space after it, so two cells of 12 stretch the
// line from 36 to 38 characters.
INSTANTIATE_TEST_SUITE_P(
    Cells, ReportLine,
    ::testing::Values(LineCase{"CommaSeparator", "4,5", "126,0",
                               "         10         4,5       126,0 "},
                      LineCase{"ExactlyElevenNotFilled", "99999999,99", "-9999999,99",
                               "         10 99999999,99 -9999999,99 "},
                      LineCase{"TwelveWrittenWhole", "1000000000,0", "-100000000,0",
                               "         10 1000000000,0 -100000000,0 "},
                      LineCase{"ExponentWrittenWhole", "1,69476569462577E38", "0,0",
                               "         10 1,69476569462577E38         0,0 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportWriter, WorkedExampleMatchesTheGoldenFile) {
    ResultTable table = test::headedTable();
    table.calculate(test::workedExample(28.2L), ',');
    EXPECT_EQ(writtenReport(table),
              test::readBytes(TARIFF_RESULTS_DATA_DIR "/worked_example_comma.txt"));
}

TEST(ReportWriter, ReplacesALongerFileWithoutATrace) {
    test::TempFolder folder;
    const std::string file = folder.file("report");
    // 10000 bytes outlast the 3838 of a report, so a save that failed to shorten the file would
    // leave x from byte 3838 on.
    test::writeBytes(file, std::string(10000, 'x'));
    writeReport(test::headedTable(), file);
    // The second save meets a file of exactly its own length; appending would double the size.
    writeReport(test::headedTable(), file);
    const std::string bytes = test::readBytes(file);
    EXPECT_EQ(bytes.size(), 101 * kLineBytes);
    EXPECT_EQ(bytes.find('x'), std::string::npos);
}

} // namespace
} // namespace tariff
