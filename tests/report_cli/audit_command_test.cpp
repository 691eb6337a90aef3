#include "tests/report_cli/run_report.h"
#include "tests/support/temp_folder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace tariff {
namespace {

using test::ReportRun;
using test::runReport;
using test::TempFolder;

std::string example(const char* name) {
    return std::string(TARIFF_EXAMPLES_DIR) + "/" + name;
}

// The example bill under «Посекундный 60/1»: its two wrong charges. The
// October call of 2:10 past the package costs 1 + 130 × 0,04 = 6,20 and
// was billed as 3 whole minutes, 1 + 180 × 0,04 = 8,20; the November SMS
// was the 10th of 30 in the package and was charged 2,00. The priced rows
// come to the bill's «Итого» 1864,96 less the three options of 60,00.
constexpr const char* kExampleAudit =
    "Проверка счёта по тарифу: Посекундный 60/1\n"
    "Период счёта: 2026-09-01 — 2026-11-30\n"
    "Строк рассчитано по тарифу: 895, расходятся с тарифом: 2\n"
    "\n"
    "Расхождения:\n"
    "строка 476: исходящий звонок, 2026-10-18 08:58:31, 130 с: списано 8,20, по тарифу 6,20, "
    "разница 2,00 — звонок посчитан по целым минутам, а тариф считает посекундно\n"
    "строка 669: исходящее SMS, 2026-11-06 08:03:09: списано 2,00, по тарифу 0,00, разница 2,00 "
    "— SMS посчитано сверх пакета, а в пакете SMS ещё оставались сообщения\n"
    "\n"
    "Не рассчитываются тарифом (роуминг, другие услуги, платы и опции, которых нет в тарифе):\n"
    "строка 146: плата или опция, списано 60,00\n"
    "строка 439: плата или опция, списано 60,00\n"
    "строка 762: плата или опция, списано 60,00\n"
    "\n"
    "Итого по рассчитанным строкам: списано 1684,96, по тарифу 1680,96, разница 4,00\n"
    "Не рассчитано тарифом: строк 3, списано 180,00\n";

TEST(AuditCommand, TheExampleBillHasItsTwoWrongChargesAsCsvAndAsXlsx) {
    TempFolder folder;
    for (const char* bill : {"bill.csv", "bill.xlsx"}) {
        const ReportRun run =
            runReport(folder, {"audit", "--separator", ",", "--tariff", "Посекундный 60/1",
                               example(bill), example("plans.ini")});
        EXPECT_EQ(run.status, 1) << bill;
        EXPECT_EQ(run.err, "") << bill;
        EXPECT_EQ(run.out, kExampleAudit) << bill;
    }
}

TEST(AuditCommand, TheExampleBillAsJsonHasExactlyItsKeys) {
    TempFolder folder;
    const ReportRun run =
        runReport(folder, {"audit", "--format", "json", "--separator", ",", "--tariff",
                           "Посекундный 60/1", example("bill.csv"), example("plans.ini")});
    EXPECT_EQ(run.status, 1);
    const auto json = nlohmann::ordered_json::parse(run.out);
    const auto expected = nlohmann::ordered_json::parse(R"({
        "tariff": "Посекундный 60/1",
        "rows": [
            {"line": 476, "kind": "outgoingCall", "start": "2026-10-18T08:58:31", "seconds": 130,
             "kilobytes": null, "charged": "8,20", "expected": "6,20", "difference": "2,00",
             "cause": "звонок посчитан по целым минутам, а тариф считает посекундно"},
            {"line": 669, "kind": "outgoingSms", "start": "2026-11-06T08:03:09", "seconds": null,
             "kilobytes": null, "charged": "2,00", "expected": "0,00", "difference": "2,00",
             "cause": "SMS посчитано сверх пакета, а в пакете SMS ещё оставались сообщения"}],
        "notPriced": [{"line": 146, "kind": "fee", "charged": "60,00"},
                      {"line": 439, "kind": "fee", "charged": "60,00"},
                      {"line": 762, "kind": "fee", "charged": "60,00"}],
        "totals": {"charged": "1684,96", "expected": "1680,96", "difference": "4,00"}})");
    EXPECT_EQ(json, expected);
}

// A bill charged as «Поминутный» says (150 a month, 1,90 a started minute
// by day, 1,50 at night, SMS 2,90, data 20,00 a started GB): no row
// differs, exit 0; the CSV says so in its totals, 150 + 3,80 + 1,50 + 2,90
// + 20,00.
TEST(AuditCommand, ABillChargedAsTheTariffSaysEndsWithSuccess) {
    TempFolder folder;
    test::writeBytes(folder.file("bill.csv"),
                     "Дата;Время;Номер;Услуга;Длительность/Объем (мин.:сек./Kb/шт.);Стоимость, "
                     "руб.\n"
                     "01.09.2026;;;Абонентская плата;;150,00\n"
                     "02.09.2026;10:00:00;-->79001112233;Телеф.;1:01;3,80\n"
                     "02.09.2026;23:00:00;-->79001112233;Телеф.;0:59;1,50\n"
                     "03.09.2026;10:00:00;<--79001112233;Телеф.;5:00;0,00\n"
                     "03.09.2026;11:00:00;-->79001112233;sms o;1;2,90\n"
                     "30.09.2026;11:00:00;internet;Мобильный интернет;2048;20,00\n");
    const std::string plans = std::string(TARIFF_EXAMPLES_DIR) + "/plans.ini";
    const ReportRun text = runReport(
        folder, {"audit", "--separator", ",", "--tariff", "Поминутный", "bill.csv", plans});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Строк рассчитано по тарифу: 6, расходятся с тарифом: 0\n"),
              std::string::npos)
        << text.out;
    const ReportRun csv = runReport(folder, {"audit", "--format", "csv", "--separator", ".",
                                             "--tariff", "Поминутный", "bill.csv", plans});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out, "record,tariff,page,line,kind,start,seconds,kilobytes,charged,expected,"
                       "difference,cause\r\n"
                       "totals,Поминутный,,,,,,,178.20,178.20,0.00,\r\n");
}

TEST(AuditCommand, WrongArgumentsAndFilesHaveTheirStatuses) {
    TempFolder folder;
    test::writeBytes(folder.file("bill.csv"),
                     "Дата;Время;Номер;Услуга;Длительность/Объем (мин.:сек./Kb/шт.);Стоимость, "
                     "руб.\n02.09.2026;10:00:00;-->79001112233;Телеф.;1:01;3,80\n");
    test::writeBytes(folder.file("log.csv"), "date,duration\n2026-09-02 10:00:00,61\n");
    const std::string plans = std::string(TARIFF_EXAMPLES_DIR) + "/plans.ini";
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    } cases[] = {
        {{"audit", "--tariff", "Нет такого", "bill.csv", plans},
         2,
         plans + ": нет тарифа Нет такого.\n"},
        {{"audit", "log.csv", plans}, 3, "log.csv: это не детализация счёта.\n"},
        {{"audit", "--billing-day", "29", "bill.csv", plans},
         2,
         "--billing-day: «29» — не день начала расчётного месяца; нужно целое число от 1 до "
         "28.\n"},
        {{"audit", "-o", "bill.csv", "bill.csv", plans}, 2, ""},
        {{"audit", "-o", plans, "bill.csv", plans}, 2, ""},
    };
    for (const auto& c : cases) {
        const ReportRun run = runReport(folder, c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[1] << run.err;
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(test::readBytes(folder.file("bill.csv")).substr(0, 8), "Дата");
}

} // namespace
} // namespace tariff
