#include "core/bill/bill_file.h"

#include "tests/bill/bill_printing.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

std::string example(const char* name) {
    return std::string(TARIFF_EXAMPLES_DIR) + "/" + name;
}

std::vector<std::string> rowsOf(const std::string& path, BillSummary& summary) {
    std::vector<std::string> rows;
    summary = readBill(path, test::classifying(),
                       [&](const BillRow& row) { rows.push_back(test::rowText(row)); });
    return rows;
}

// The example bill, as CSV and as XLSX, is one bill: every row read, the
// same rows, the kinds counted as scripts/make-example-bill made them.
TEST(ExampleBill, TheCsvAndTheXlsxHoldTheSameRows) {
    BillSummary csv;
    BillSummary xlsx;
    const std::vector<std::string> fromCsv = rowsOf(example("bill.csv"), csv);
    const std::vector<std::string> fromXlsx = rowsOf(example("bill.xlsx"), xlsx);
    ASSERT_EQ(fromCsv.size(), fromXlsx.size());
    // The lines differ (the XLSX has no fourth title line): compare the rest.
    for (std::size_t i = 0; i < fromCsv.size(); ++i)
        EXPECT_EQ(fromCsv[i].substr(fromCsv[i].find(' ')),
                  fromXlsx[i].substr(fromXlsx[i].find(' ')))
            << i;
    EXPECT_EQ(csv.rows, xlsx.rows);
    EXPECT_EQ(csv.unreadable, 0u);
    EXPECT_EQ(xlsx.unreadable, 0u);
    EXPECT_EQ(csv.totals, 1u);
    EXPECT_EQ(csv.count(BillKind::Fee), 6u); // three monthly fees, three options
    EXPECT_EQ(csv.count(BillKind::Other), 0u);
    EXPECT_GT(csv.count(BillKind::OutgoingCall), 100u);
    EXPECT_GT(csv.count(BillKind::IncomingCall), 100u);
    EXPECT_GT(csv.count(BillKind::OutgoingSms), 100u);
    EXPECT_GT(csv.count(BillKind::IncomingSms), 90u);
    EXPECT_GT(csv.count(BillKind::Data), 200u);
    EXPECT_EQ(fromCsv.front(), "6 fee 2026-09-01T00:00:00 - 330.00 / Абонентская плата");
}

} // namespace
} // namespace tariff
