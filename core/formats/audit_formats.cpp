#include "core/formats/audit_formats.h"

#include "core/formats/csv_text.h"
#include "core/formats/safe_text.h"
#include "core/usage/call_period.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

namespace tariff {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kSecondsPerDay = 86400;

// "2026-09-03T11:00:00"; the text shows a space for the T.
std::string startText(std::int64_t localStart, char between) {
    std::int64_t day = localStart / kSecondsPerDay;
    std::int64_t second = localStart % kSecondsPerDay;
    if (second < 0) {
        second += kSecondsPerDay;
        --day;
    }
    char time[16];
    std::snprintf(time, sizeof time, "%c%02d:%02d:%02d", between, static_cast<int>(second / 3600),
                  static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    return dayText(static_cast<DayNumber>(day)) + time;
}

std::string kindText(BillKind kind) {
    constexpr std::array<std::string_view, kBillKindCount> texts = {
        "исходящий звонок", "входящий звонок", "исходящее SMS", "входящее SMS", "MMS",
        "интернет",         "плата или опция", "другая услуга"};
    return std::string(texts[static_cast<std::size_t>(kind)]);
}

// "строка 12" or "страница 2, строка 12".
std::string whereText(std::uint32_t page, std::uint64_t line) {
    std::string where = page == 0 ? std::string() : "страница " + std::to_string(page) + ", ";
    return where + "строка " + std::to_string(line);
}

std::string quantityText(const AuditedRow& row) {
    if (row.seconds)
        return std::to_string(*row.seconds) + " с";
    if (row.kilobytes)
        return std::to_string(*row.kilobytes) + " КБ";
    return std::string();
}

} // namespace

std::string auditMoneyText(AuditMoney money, char decimalSeparator) {
    const bool negative = money < 0;
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(money + 1)) + 1 : static_cast<std::uint64_t>(money);
    const std::uint64_t perKopeck = BillCharge::kScale / 100;
    const std::uint64_t kopecks = (magnitude + perKopeck / 2) / perKopeck;
    char cents[4];
    std::snprintf(cents, sizeof cents, "%02u", static_cast<unsigned>(kopecks % 100));
    return std::string(negative && kopecks != 0 ? "-" : "") + std::to_string(kopecks / 100) +
           decimalSeparator + cents;
}

void writeAuditText(const BillAudit& audit, char decimalSeparator, const OutputSink& sink) {
    const auto money = [&](AuditMoney m) { return auditMoneyText(m, decimalSeparator); };
    std::string out = "Проверка счёта по тарифу: " + visibleText(audit.tariff) + "\n";
    if (audit.firstDay)
        out += "Период счёта: " + dayText(*audit.firstDay) + " — " + dayText(*audit.lastDay) + "\n";
    if (audit.partialFirstMonth || audit.partialLastMonth)
        out += "Расчётный месяц, который счёт охватывает не весь, проверен по строкам с целыми "
               "пакетами; его абонентская плата принята такой, как списана.\n";
    out += "Строк рассчитано по тарифу: " + std::to_string(audit.pricedRows) +
           ", расходятся с тарифом: " + std::to_string(audit.rows.size()) + "\n";
    if (!audit.rows.empty()) {
        out += "\nРасхождения:\n";
        for (const AuditedRow& row : audit.rows) {
            out += whereText(row.page, row.line) + ": " + kindText(row.kind);
            if (row.localStart)
                out += ", " + startText(*row.localStart, ' ');
            if (const std::string quantity = quantityText(row); !quantity.empty())
                out += ", " + quantity;
            out += ": списано " + money(row.charged) + ", по тарифу " + money(row.expected) +
                   ", разница " + money(row.difference());
            if (row.cause)
                out += " — " + *row.cause;
            out += "\n";
        }
    }
    if (!audit.notPriced.empty()) {
        out += "\nНе рассчитываются тарифом (роуминг, другие услуги, платы и опции, которых нет "
               "в тарифе):\n";
        for (const UnpricedRow& row : audit.notPriced)
            out += whereText(row.page, row.line) + ": " + kindText(row.kind) + ", списано " +
                   money(row.charged) + "\n";
    }
    out += "\nИтого по рассчитанным строкам: списано " + money(audit.charged) + ", по тарифу " +
           money(audit.expected) + ", разница " + money(audit.difference()) + "\n";
    if (!audit.notPriced.empty())
        out += "Не рассчитано тарифом: строк " + std::to_string(audit.notPriced.size()) +
               ", списано " + money(audit.notPricedCharged) + "\n";
    sink(out);
}

void writeAuditCsv(const BillAudit& audit, char decimalSeparator, const OutputSink& sink) {
    const auto money = [&](AuditMoney m) { return auditMoneyText(m, decimalSeparator); };
    std::string out = csvRecord({"record", "tariff", "page", "line", "kind", "start", "seconds",
                                 "kilobytes", "charged", "expected", "difference", "cause"});
    const std::string tariff = csvUserText(audit.tariff);
    const auto record = [&](const std::vector<std::string>& fields) {
        out += csvRecord(std::vector<std::string_view>(fields.begin(), fields.end()));
    };
    for (const AuditedRow& row : audit.rows)
        record({"row", tariff, row.page == 0 ? "" : std::to_string(row.page),
                std::to_string(row.line), std::string(billKindKey(row.kind)),
                row.localStart ? startText(*row.localStart, 'T') : "",
                row.seconds ? std::to_string(*row.seconds) : "",
                row.kilobytes ? std::to_string(*row.kilobytes) : "", money(row.charged),
                money(row.expected), money(row.difference()), row.cause.value_or("")});
    for (const UnpricedRow& row : audit.notPriced)
        record({"notPriced", tariff, row.page == 0 ? "" : std::to_string(row.page),
                std::to_string(row.line), std::string(billKindKey(row.kind)), "", "", "",
                money(row.charged), "", "", ""});
    record({"totals", tariff, "", "", "", "", "", "", money(audit.charged), money(audit.expected),
            money(audit.difference()), ""});
    sink(out);
}

void writeAuditJson(const BillAudit& audit, char decimalSeparator, const OutputSink& sink) {
    const auto money = [&](AuditMoney m) { return auditMoneyText(m, decimalSeparator); };
    const auto orNull = [](const std::optional<std::uint64_t>& n) {
        return n ? Json(*n) : Json(nullptr);
    };
    Json json;
    json["tariff"] = audit.tariff;
    Json rows = Json::array();
    for (const AuditedRow& row : audit.rows) {
        Json entry;
        entry["line"] = row.line;
        entry["kind"] = billKindKey(row.kind);
        entry["start"] = row.localStart ? Json(startText(*row.localStart, 'T')) : Json(nullptr);
        entry["seconds"] = orNull(row.seconds);
        entry["kilobytes"] = orNull(row.kilobytes);
        entry["charged"] = money(row.charged);
        entry["expected"] = money(row.expected);
        entry["difference"] = money(row.difference());
        entry["cause"] = row.cause ? Json(*row.cause) : Json(nullptr);
        rows.push_back(std::move(entry));
    }
    json["rows"] = std::move(rows);
    Json notPriced = Json::array();
    for (const UnpricedRow& row : audit.notPriced)
        notPriced.push_back(
            {{"line", row.line}, {"kind", billKindKey(row.kind)}, {"charged", money(row.charged)}});
    json["notPriced"] = std::move(notPriced);
    json["totals"] = {{"charged", money(audit.charged)},
                      {"expected", money(audit.expected)},
                      {"difference", money(audit.difference())}};
    sink(json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
}

} // namespace tariff
