#include "core/formats/bill_usage_lines.h"

#include "core/bill/bill_row.h"
#include "core/formats/safe_text.h"
#include "core/plan/package_counts.h"
#include "core/usage/call_period.h"

#include <array>
#include <string_view>

namespace tariff {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::string_view, kBillKindCount> kKindTexts = {
    "исходящих звонков", "входящих звонков", "исходящих SMS", "входящих SMS", "MMS",
    "сессий интернета",  "плат и опций",     "других услуг"};

std::string namedList(const std::vector<BillSummary::Named>& named) {
    std::string list;
    for (const BillSummary::Named& n : named)
        list +=
            (list.empty() ? "" : ", ") + visibleText(n.service) + " — " + std::to_string(n.rows);
    return list;
}

Json namedJson(const std::vector<BillSummary::Named>& named) {
    Json list = Json::array();
    for (const BillSummary::Named& n : named)
        list.push_back({{"service", n.service}, {"rows", n.rows}});
    return list;
}

// The billing months the bills reach into, with their megabytes.
template <class Each> void eachBillMonth(const UsageReport& report, Each each) {
    const BillCounts& bill = *report.bill;
    if (!bill.days)
        return;
    for (std::size_t m = 0; m < report.billingMonths.size() && m < report.monthMegabytes.size();
         ++m) {
        const BillingMonth& month = report.billingMonths[m];
        if (bill.days->first <= month.last && bill.days->last >= month.first)
            each(month, report.monthMegabytes[m]);
    }
}

} // namespace

std::vector<std::string> billSummaryLines(const UsageReport& report) {
    std::vector<std::string> lines;
    if (!report.bill)
        return lines;
    const BillCounts& bill = *report.bill;
    std::string read;
    std::uint64_t all = 0;
    for (std::size_t k = 0; k < kBillKindCount; ++k) {
        all += bill.rows[k];
        read +=
            (k == 0 ? "" : ", ") + std::string(kKindTexts[k]) + " " + std::to_string(bill.rows[k]);
    }
    lines.push_back("Детализация: строк прочитано " + std::to_string(all) + " — " + read +
                    "; не прочитано " + std::to_string(bill.unreadable));
    lines.push_back(
        "Из детализации не учтены: звонков без длительности " +
        std::to_string(bill.zeroLengthCalls) + ", строк без даты " +
        std::to_string(bill.withoutStart) + ", MMS " + std::to_string(bill.count(BillKind::Mms)) +
        " (не рассчитываются), других услуг " + std::to_string(bill.count(BillKind::Other)) +
        (bill.otherServices.empty() ? "" : " (" + namedList(bill.otherServices) + ")"));
    if (!bill.fees.empty())
        lines.push_back("Платы и опции из детализации (не рассчитываются): " +
                        namedList(bill.fees));
    if (bill.days) {
        std::string source = "Звонки и SMS за " + dayText(bill.days->first) + " — " +
                             dayText(bill.days->last) + " взяты из детализации";
        if (bill.logCallsReplaced > 0 || bill.logMessagesReplaced > 0)
            source += "; из журналов за эти дни не учтено звонков " +
                      std::to_string(bill.logCallsReplaced) + ", SMS " +
                      std::to_string(bill.logMessagesReplaced);
        lines.push_back(source);
    }
    if (bill.count(BillKind::Data) > 0) {
        std::string data = "Мобильный интернет по детализации: " +
                           std::to_string(startedMegabytes(bill.dataThousandths)) + " МБ";
        std::string months;
        eachBillMonth(report, [&](const BillingMonth& month, std::uint64_t megabytes) {
            months += (months.empty() ? "" : ", ") + dayText(month.first) + " — " +
                      dayText(month.last) + " " + std::to_string(megabytes) + " МБ";
        });
        if (!months.empty())
            data += "; по расчётным месяцам: " + months;
        lines.push_back(data);
    }
    return lines;
}

Json billUsageJson(const UsageReport& report) {
    if (!report.bill)
        return nullptr;
    const BillCounts& bill = *report.bill;
    Json json;
    Json rows;
    for (std::size_t k = 0; k < kBillKindCount; ++k)
        rows[std::string(billKindKey(static_cast<BillKind>(k)))] = bill.rows[k];
    json["rows"] = rows;
    json["unreadable"] = bill.unreadable;
    json["leftOut"] = {{"zeroLengthCalls", bill.zeroLengthCalls},
                       {"withoutDate", bill.withoutStart},
                       {"mms", bill.count(BillKind::Mms)},
                       {"fees", bill.count(BillKind::Fee)},
                       {"other", bill.count(BillKind::Other)}};
    json["fees"] = namedJson(bill.fees);
    json["otherServices"] = namedJson(bill.otherServices);
    json["from"] = bill.days ? Json(dayText(bill.days->first)) : Json(nullptr);
    json["to"] = bill.days ? Json(dayText(bill.days->last)) : Json(nullptr);
    json["logCallsReplaced"] = bill.logCallsReplaced;
    json["logMessagesReplaced"] = bill.logMessagesReplaced;
    json["dataMegabytes"] = startedMegabytes(bill.dataThousandths);
    Json months = Json::array();
    eachBillMonth(report, [&](const BillingMonth& month, std::uint64_t megabytes) {
        months.push_back({{"from", dayText(month.first)},
                          {"to", dayText(month.last)},
                          {"megabytes", megabytes}});
    });
    json["dataMegabytesByMonth"] = months;
    return json;
}

std::vector<std::pair<std::string, std::uint64_t>> billCsvCounts(const UsageReport& report) {
    std::vector<std::pair<std::string, std::uint64_t>> counts;
    if (!report.bill)
        return counts;
    const BillCounts& bill = *report.bill;
    for (std::size_t k = 0; k < kBillKindCount; ++k)
        counts.emplace_back(billKindKey(static_cast<BillKind>(k)), bill.rows[k]);
    counts.emplace_back("unreadable", bill.unreadable);
    counts.emplace_back("zeroLengthCalls", bill.zeroLengthCalls);
    counts.emplace_back("withoutDate", bill.withoutStart);
    counts.emplace_back("logCallsReplaced", bill.logCallsReplaced);
    counts.emplace_back("logMessagesReplaced", bill.logMessagesReplaced);
    counts.emplace_back("dataMegabytes", startedMegabytes(bill.dataThousandths));
    return counts;
}

} // namespace tariff
