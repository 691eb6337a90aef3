#include "core/results/tab_separated.h"

#include "tests/support/examples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::string::size_type begin = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
        result.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    result.push_back(text.substr(begin)); // what follows the last "\n"
    return result;
}

TEST(TabSeparatedText, CalculatedTableRowByRow) {
    ResultTable table = test::headedTable();
    table.calculate(test::workedExample(), ',');
    const std::vector<std::string> rows = lines(tabSeparatedText(table));
    ASSERT_EQ(rows.size(), 102u);
    EXPECT_EQ(rows[0], "Мин./мес.\tUSD/мес.\tруб./мес.");
    EXPECT_EQ(rows[1], "10\t10,9\t307,4");
    EXPECT_EQ(rows[10], "100\t19,0\t535,8");
    EXPECT_EQ(rows[100], "1000\t100,0\t2820,0");
    EXPECT_EQ(rows[101], ""); // the last row ends with "\n" too
}

TEST(TabSeparatedText, EmptyCellsKeepTheirPlace) {
    ResultTable table = test::headedTable();
    table.setCell(2, 2, "5,0");
    const std::string text = tabSeparatedText(table);
    EXPECT_EQ(text.substr(0, text.find("30\t")),
              "Мин./мес.\tUSD/мес.\tруб./мес.\n10\t\t\n20\t\t5,0\n");
    EXPECT_EQ(lines(tabSeparatedText(ResultTable()))[50], "\t\t");
}

} // namespace
} // namespace tariff
