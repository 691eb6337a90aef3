#include "core/formats/usage_formats.h"

#include "core/formats/bill_usage_lines.h"

#include "core/calc/number_text.h"
#include "core/formats/csv_text.h"
#include "core/formats/safe_text.h"
#include "core/formats/usage_lines.h"
#include "core/formats/usage_months.h"
#include "core/results/cost_text.h"
#include "core/results/result_table.h"
#include "core/results/text_columns.h"
#include "core/tariff/tariff_terms.h"
#include "core/usage/log_shares.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace tariff {

namespace {

using Json = nlohmann::ordered_json;

constexpr CallDirection kIn = CallDirection::Incoming;
constexpr CallDirection kOut = CallDirection::Outgoing;

std::string dumped(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The member a name gives, "nightShare.incoming" one of an object's.
Json& jsonMember(Json& json, std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return json[std::string(name)];
    return jsonMember(json[std::string(name.substr(0, dot))], name.substr(dot + 1));
}

// The number a text shows, so JSON and text agree to the last digit.
Json shownNumber(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

Json minutesPerMonthJson(const UsageReport& report, std::uint64_t seconds) {
    return shownNumber(minutesPerMonthText(report, seconds, '.'));
}

// The log's shares of a tariff as the term table's inputs, for their columns.
TariffParameters loggedShares(const PricedTariff& tariff) {
    return withLogShares(TariffParameters{}, tariff.shares);
}

// A share's column in the text table: its heading after two blanks.
std::size_t shareWidth(const TariffTerm& term) {
    return characterCount(term.share.heading) + 2;
}

void writeSummary(const UsageReport& report, char separator, std::string& out) {
    const UsageSummary& s = report.summary;
    out += zoneLine(report) + "\n";
    for (const std::string& line : usageSummaryLines(report, separator))
        out += line + "\n";

    out += "\nМинут в месяц по часам суток:\n";
    out += "Час   Входящие  Исходящие\n";
    for (std::size_t hour = 0; hour < s.byHour.size(); ++hour) {
        std::string line = std::to_string(hour);
        if (hour < 10)
            line.insert(line.begin(), '0');
        line += rightAligned(minutesPerMonthText(report, s.byHour[hour][kIn], separator), 12);
        line += rightAligned(minutesPerMonthText(report, s.byHour[hour][kOut], separator), 11);
        out += line + "\n";
    }
    out += "\nМинут по календарным месяцам:\n";
    out += "Месяц    Входящие  Исходящие\n";
    for (const MonthTalk& month : s.byMonth) {
        std::string line = monthText(month);
        line += rightAligned(monthMinutesText(month, kIn, separator), 12);
        line += rightAligned(monthMinutesText(month, kOut, separator), 11);
        out += line + "\n";
    }
}

void writeTariffs(const UsageReport& report, Currency currency, char separator, std::string& out) {
    const std::vector<PricedTariff>& tariffs = report.tariffs;
    const std::optional<std::size_t> cheapest = cheapestTariff(tariffs, currency);
    const std::string& unit = ResultTable::heading(resultColumn(currency));
    out += "\nТарифы по звонкам, " + unit + " (* — самый дешёвый для этих звонков):\n";
    std::size_t width = characterCount("Тариф");
    std::vector<std::string> names;
    for (const PricedTariff& t : tariffs) {
        names.push_back(visibleText(t.name));
        width = std::max(width, characterCount(names.back()));
    }
    auto pad = [&](const std::string& name) {
        return name + std::string(width - characterCount(name), ' ');
    };
    std::string heading = pad("Тариф");
    for (const TariffTerm* share : shareTerms())
        heading += "  " + std::string(share->share.heading);
    out += heading + "     Модель  По звонкам\n";
    const std::string minutes = integerText(static_cast<long long>(modelMinutes(report)));
    for (std::size_t i = 0; i < tariffs.size(); ++i) {
        const PricedTariff& t = tariffs[i];
        std::string line = pad(names[i]);
        for (const TariffTerm* share : shareTerms())
            line += rightAligned(logShareText(t, *share), shareWidth(*share));
        if (t.error) {
            line += "  ошибка: " + *t.error + ".";
        } else {
            line += rightAligned(pricedCostText(t, false, currency, separator), 11);
            line += rightAligned(pricedCostText(t, true, currency, separator), 12);
            line += cheapest == i ? "*" : "";
        }
        out += line + "\n";
    }
    out += "Модель — расчёт калькулятора на " + minutes +
           " мин/мес. с долями из звонков; по звонкам — каждый звонок, округлённый до единиц "
           "тарификации.\n\n";
    out += visibleText(cheapestSentence(tariffs, currency, separator, nullptr)) + "\n";
}

} // namespace

void writeUsageText(const UsageReport& report, Currency currency, char decimalSeparator,
                    const OutputSink& sink) {
    std::string out;
    writeSummary(report, decimalSeparator, out);
    if (!report.tariffs.empty()) {
        writeTariffs(report, currency, decimalSeparator, out);
        if (report.billingDay)
            out += monthsText(report, currency, decimalSeparator);
    }
    sink(out);
}

void writeUsageCsv(const UsageReport& report, Currency currency, char decimalSeparator,
                   const OutputSink& sink) {
    std::vector<std::string_view> heading{"tariff", "minutes"};
    for (const TariffTerm* share : shareTerms())
        heading.push_back(share->share.csvName);
    heading.insert(heading.end(), {"model", "replay", "cheapest", "error"});
    // Compared by billing months: a row per tariff per month follows, its
    // days in two more columns.
    const bool byMonths = report.billingDay.has_value();
    if (byMonths)
        heading.insert(heading.end(), {"from", "to"});
    // With a bill, its counts follow in two more columns: a key and a number.
    const std::vector<std::pair<std::string, std::uint64_t>> billCounts = billCsvCounts(report);
    if (!billCounts.empty())
        heading.insert(heading.end(), {"billRows", "count"});
    std::string out = csvRecord(heading);
    const std::optional<std::size_t> cheapest = cheapestTariff(report.tariffs, currency);
    const std::string minutes = integerText(static_cast<long long>(modelMinutes(report)));
    for (std::size_t i = 0; i < report.tariffs.size(); ++i) {
        const PricedTariff& t = report.tariffs[i];
        std::vector<std::string> fields{csvUserText(t.name), minutes};
        for (const TariffTerm* share : shareTerms())
            fields.push_back(logShareText(t, *share));
        fields.push_back(pricedCostText(t, false, currency, decimalSeparator));
        fields.push_back(pricedCostText(t, true, currency, decimalSeparator));
        fields.emplace_back(cheapest == i ? "*" : "");
        fields.push_back(t.error ? csvUserText(*t.error) : std::string());
        fields.resize(heading.size());
        out += csvRecord(std::vector<std::string_view>(fields.begin(), fields.end()));
    }
    if (byMonths) {
        for (std::vector<std::string>& fields :
             monthCsvRows(report, currency, decimalSeparator, heading)) {
            fields.front() = csvUserText(fields.front());
            fields.resize(heading.size());
            out += csvRecord(std::vector<std::string_view>(fields.begin(), fields.end()));
        }
    }
    for (const auto& [key, count] : billCounts) {
        std::vector<std::string> fields(heading.size());
        fields[heading.size() - 2] = key;
        fields[heading.size() - 1] = std::to_string(count);
        out += csvRecord(std::vector<std::string_view>(fields.begin(), fields.end()));
    }
    sink(out);
}

void writeUsageJson(const UsageReport& report, Currency currency, char decimalSeparator,
                    const OutputSink& sink) {
    const UsageSummary& s = report.summary;
    Json json;
    json["zone"] = report.zone;
    json["from"] = dayText(report.period.first);
    json["to"] = dayText(report.period.last);
    json["days"] = report.period.days();
    json["months"] = shownNumber(monthsText(report, '.'));
    json["calls"] = {{"incoming", s.callCount(kIn)}, {"outgoing", s.callCount(kOut)}};
    Json skipped = Json::object();
    for (std::size_t k = 0; k < kSkipKindCount; ++k)
        skipped[std::string(skipKindKey(static_cast<SkipKind>(k)))] = report.skipped.counts[k];
    json["skipped"] = skipped;
    json["stoppedAt"] = report.stoppedAt ? Json{{"line", *report.stoppedAt}} : Json(nullptr);
    json["minutesPerMonth"] = {{"incoming", minutesPerMonthJson(report, s.talk[kIn])},
                               {"outgoing", minutesPerMonthJson(report, s.talk[kOut])}};
    json["incomingShare"] = static_cast<long long>(incomingSharePercent(s.talk));
    Json hours = Json::array();
    for (std::size_t hour = 0; hour < s.byHour.size(); ++hour)
        hours.push_back({{"hour", hour},
                         {"incoming", minutesPerMonthJson(report, s.byHour[hour][kIn])},
                         {"outgoing", minutesPerMonthJson(report, s.byHour[hour][kOut])}});
    json["byHour"] = hours;
    const SmsCounts sms = report.sms.value_or(SmsCounts{});
    json["sms"] = {
        {"sent", sms.sent}, {"parts", sms.parts}, {"received", sms.received}, {"mms", sms.mms}};
    json["dataMegabytesPerMonth"] =
        report.dataMegabytesPerMonth ? Json(*report.dataMegabytesPerMonth) : Json(nullptr);
    if (report.bill) // only with a bill: the shape of a log's report stays as it was
        json["bill"] = billUsageJson(report);

    const long long minutes = static_cast<long long>(modelMinutes(report));
    Json tariffs = Json::array();
    for (const PricedTariff& t : report.tariffs) {
        auto costs = [&](bool replay) -> Json {
            if (t.error)
                return {{currencyKey(Currency::usd), nullptr},
                        {currencyKey(Currency::rub), nullptr}};
            return {{currencyKey(Currency::usd),
                     pricedCostText(t, replay, Currency::usd, decimalSeparator)},
                    {currencyKey(Currency::rub),
                     pricedCostText(t, replay, Currency::rub, decimalSeparator)}};
        };
        Json tariff;
        tariff["name"] = t.name;
        tariff["minutes"] = minutes;
        const TariffParameters logged = loggedShares(t);
        for (const TariffTerm* share : shareTerms())
            jsonMember(tariff, share->share.jsonName) =
                static_cast<long long>(share->valueIn(logged));
        tariff["model"] = costs(false);
        tariff["replay"] = costs(true);
        tariff["error"] = t.error ? Json(*t.error) : Json(nullptr);
        tariffs.push_back(std::move(tariff));
    }
    json["tariffs"] = tariffs;
    const std::optional<std::size_t> cheapest = cheapestTariff(report.tariffs, currency);
    json["cheapest"] = cheapest ? Json(report.tariffs[*cheapest].name) : Json(nullptr);
    if (report.billingDay)
        addMonthsJson(json, report, currency, decimalSeparator);
    sink(dumped(json) + "\n");
}

} // namespace tariff
