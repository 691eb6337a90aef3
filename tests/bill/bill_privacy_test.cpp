#include "core/bill/bill_file.h"

#include "tests/bill/bill_printing.h"
#include "tests/bill/xlsx_maker.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

// Every form a bill's numbers could be shown in, and a name.
const char* const kSecrets[] = {"+79161234567", "79161234567", "89161234567", "9161234567",
                                "74957654321",  "4957654321",  "Секретный"};

// Numbers and a name in every column they could stray into: behind marks,
// in the zone, in the service's words, in the time, the quantity and the
// charge.
const std::vector<std::vector<std::string>> kRows = {
    {"Дата", "Время", "Номер", "Зона", "Услуга", "Длительность/Объем (мин.:сек./Kb/шт.)",
     "Стоимость"},
    {"01.09.2026", "09:00:00", "-->79161234567", "Контакт Секретный", "Телеф.", "1:05", "4,00"},
    {"01.09.2026", "09:05:00", "<--+7 (495) 765-43-21", "Секретный", "sms i", "1", "0"},
    {"01.09.2026", "09:10:00", "89161234567", "", "Звонок на 89161234567", "1:00", "1,00"},
    {"01.09.2026", "+79161234567", "+79161234567", "", "Телеф.", "1:00", "1,00"},
    {"01.09.2026", "09:20:00", "", "", "Телеф.", "79161234567", "1,00"},
    {"01.09.2026", "09:30:00", "", "", "sms o", "1", "+79161234567"},
    {"74957654321", "", "", "", "Секретный", "", "1,00"},
};

std::string csvOf(const std::vector<std::vector<std::string>>& rows) {
    std::string text = "Детализация по номеру 79161234567;;;;;;\n";
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i)
            text += (i == 0 ? "" : ";") + row[i];
        text += "\n";
    }
    return text;
}

std::string xlsxOf(const std::vector<std::vector<std::string>>& rows) {
    std::string sheet;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        sheet += "<row r=\"" + std::to_string(r + 1) + "\">";
        for (const std::string& cell : rows[r])
            sheet += "<c t=\"inlineStr\"><is><t>" + cell + "</t></is></c>";
        sheet += "</row>";
    }
    return test::xlsxBytes(sheet, "<si><t>79161234567 Секретный</t></si>");
}

void expectNoSecret(const std::string& text, const std::string& where) {
    for (const char* secret : kSecrets)
        EXPECT_EQ(text.find(secret), std::string::npos) << where << " holds " << secret;
}

// What the readers give, rows, notes, names and errors, holds no number and
// no name of the bill.
TEST(BillPrivacy, NoNumberOrNameInRowsNotesOrNames) {
    const struct {
        const char* name;
        std::string bytes;
    } bills[] = {
        {"csv", csvOf(kRows)},
        {"xlsx", xlsxOf(kRows)},
        {"pdf", test::readBytes(std::string(TARIFF_BILL_DATA_DIR) + "/mts.pdf")},
        {"csv without a header", "79161234567;Контакт Секретный\n"},
    };
    for (const auto& bill : bills) {
        std::string said;
        try {
            const test::ReadBill read = test::readBillText(bill.bytes);
            EXPECT_FALSE(read.rows.empty()) << bill.name;
            for (const std::string& row : read.rows)
                said += row + "\n";
            for (const std::string& note : read.summary.notes)
                said += note + "\n";
            for (const BillSummary::Named& named : read.summary.otherServices)
                said += named.service + "\n";
        } catch (const Error& e) {
            said = e.what();
        }
        expectNoSecret(said, bill.name);
    }
}

} // namespace
} // namespace tariff
