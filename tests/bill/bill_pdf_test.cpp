#include "core/bill/bill_file.h"

#include "tests/bill/bill_printing.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

std::string fixture(const char* name) {
    return test::readBytes(std::string(TARIFF_BILL_DATA_DIR) + "/" + name);
}

// The PDFs scripts/make-example-bill writes: a base font whose Windows-1251
// codes are named as Cyrillic glyphs, so that the text layer is Russian.

// MTS: the quantity's heading on two lines, numbers behind their marks, a
// title above, a footer below, the header again on the second page.
TEST(PdfBill, ReadsAnMtsDetailOfTwoPages) {
    const test::ReadBill read = test::readBillText(fixture("mts.pdf"));
    EXPECT_EQ(read.rows, (std::vector<std::string>{
                             "p1 4 outgoingCall 2026-09-01T09:00:00 65 s 4.00 #1",
                             "p1 5 incomingCall 2026-09-01T09:10:00 38 s 0.00 #2",
                             "p1 6 outgoingSms 2026-09-01T10:00:00 1 pc 1.50 #1",
                             "p1 7 data 2026-09-01T11:00:00 2048 KB 0.00",
                             "p2 3 fee 2026-09-02T00:00:00 - 450.00 / Абонентская плата",
                             "p2 4 incomingSms 2026-09-02T12:00:00 1 pc 0.00 #1",
                         }));
    EXPECT_EQ(read.summary.notes, std::vector<std::string>{});
    EXPECT_EQ(read.summary.titles, 2u); // the footers
}

// MegaFon: date and time in one column, the unit in a column of its own,
// services of two words.
TEST(PdfBill, ReadsAMegafonDetailWithAUnitColumn) {
    const test::ReadBill read = test::readBillText(fixture("megafon.pdf"));
    EXPECT_EQ(read.rows, (std::vector<std::string>{
                             "p1 3 outgoingCall 2026-09-01T09:00:00 125 s 6.25 #1",
                             "p1 4 incomingCall 2026-09-01T09:30:00 60 s 0.00 #2",
                             "p1 5 data 2026-09-01T10:00:00 1536 KB 0.00",
                             "p1 6 outgoingSms 2026-09-01T11:00:00 1 pc 2.00 #1",
                             "p1 7 other 2026-09-01T12:00:00 - 15.00 / Роуминг",
                         }));
}

TEST(PdfBill, AScanAndADamagedFileAreNamed) {
    EXPECT_EQ(test::billRefusal(fixture("scan.pdf")),
              "страница 1, строка 1: это скан детализации без текстового слоя: программа читает "
              "только PDF с текстом; возьмите у оператора детализацию в PDF с текстом, XLSX или "
              "CSV");
    EXPECT_EQ(test::billRefusal("%PDF-1.4\nnothing more"),
              "строка 1: файл PDF повреждён или защищён паролем, он не прочитан");
}

// The same file read from its path: the readers' files, not only bytes.
TEST(PdfBill, ReadsFromAFile) {
    test::TempFolder folder;
    test::writeBytes(folder.file("bill.pdf"), fixture("megafon.pdf"));
    std::size_t rows = 0;
    const BillSummary summary =
        readBill(folder.file("bill.pdf"), BillOptions{}, [&](const BillRow&) { ++rows; });
    EXPECT_EQ(rows, 5u);
    EXPECT_EQ(summary.count(BillKind::OutgoingCall), 1u);
}

} // namespace
} // namespace tariff
