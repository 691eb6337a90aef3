#include "core/formats/usage_months.h"

#include "core/formats/safe_text.h"
#include "core/results/cost_text.h"
#include "core/results/text_columns.h"
#include "core/usage/monthly_pricing.h"
#include "core/usage/monthly_verdict.h"

#include <algorithm>

namespace tariff {

namespace {

using Json = nlohmann::ordered_json;

// The months of the comparison: those of any tariff priced on them.
std::size_t monthCount(const UsageReport& report) {
    return report.billingMonths.size();
}

std::string dayOfMonthText(unsigned day) {
    return std::to_string(day) + "-го числа";
}

// The word after "из N": "из 1 месяца", "из 21 месяца", else "из N месяцев".
std::string monthsWord(std::size_t n) {
    const std::size_t lastTwo = n % 100;
    const std::size_t last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 19)
        return "месяцев";
    if (last == 1)
        return "месяца";
    return "месяцев";
}

} // namespace

std::string monthCostText(const PricedTariff& tariff, std::size_t month, Currency currency,
                          char separator) {
    if (tariff.error || month >= tariff.months.size())
        return "";
    return costText(tariff.months[month].in(currency), separator);
}

std::string monthsHeading(const UsageReport& report, Currency currency) {
    const std::string months =
        "Расчётные месяцы с " + dayOfMonthText(report.billingDay.value_or(1));
    if (monthCount(report) == 0)
        return months + ": в периоде нет ни одного целого расчётного месяца.";
    return months + ", " + currencyUnit(currency) + " (* — самый дешёвый в месяце):";
}

std::optional<std::string> monthsWonLine(const UsageReport& report, Currency currency) {
    if (!report.billingDay)
        return std::nullopt;
    if (monthCount(report) == 0)
        return std::string(kNoWholeBillingMonth) + ".";
    const std::optional<MonthsWon> won = cheapestInMonths(report.tariffs, currency);
    if (!won)
        return std::nullopt;
    return "Дешевле всего в " + std::to_string(won->months) + " из " + std::to_string(won->of) +
           " " + monthsWord(won->of) + ": " + visibleText(report.tariffs[won->tariff].name);
}

std::optional<std::string> yearlySavingLine(const UsageReport& report, Currency currency,
                                            char separator) {
    const std::vector<PricedTariff>& tariffs = report.tariffs;
    const std::optional<SavingRange> saving = yearlySaving(tariffs, currency);
    if (!saving)
        return std::nullopt;
    const std::optional<std::size_t> best = cheapestTariff(tariffs, currency);
    const std::optional<std::size_t> next = nextCheapestTariff(tariffs, currency, *best);
    return "Экономия за год против " + visibleText(tariffs[*next].name) + ": от " +
           costText(saving->least, separator) + " до " + costText(saving->most, separator) + " " +
           currencyUnit(currency) + " (12 × меньшая и большая разница за месяц).";
}

std::string currencyUnit(Currency currency) {
    return currency == Currency::usd ? "USD" : "руб.";
}

std::string otherBillingDaysNotice(const UsageReport& report) {
    std::string names;
    for (const std::string& name : report.otherBillingDays)
        names += (names.empty() ? "«" : ", «") + name + "»";
    const char* whose = report.otherBillingDays.size() == 1 ? "тарифа " : "тарифов ";
    return "Расчётный месяц " + std::string(whose) + names +
           " начинается в другой день; все тарифы сравниваются по расчётным месяцам с " +
           dayOfMonthText(report.billingDay.value_or(1)) + ".";
}

std::string monthsText(const UsageReport& report, Currency currency, char separator) {
    const std::vector<PricedTariff>& tariffs = report.tariffs;
    std::string out = "\n" + monthsHeading(report, currency) + "\n";
    if (monthCount(report) == 0)
        return out;
    std::size_t width = characterCount("Тариф");
    std::vector<std::string> names;
    for (const PricedTariff& t : tariffs) {
        names.push_back(visibleText(t.name));
        width = std::max(width, characterCount(names.back()));
    }
    const auto pad = [&](const std::string& name) {
        return name + std::string(width - characterCount(name), ' ');
    };
    constexpr std::size_t kColumn = 12;
    std::string heading = pad("Тариф");
    for (const BillingMonth& month : report.billingMonths)
        heading += rightAligned(dayText(month.first), kColumn) + " ";
    out += heading + rightAligned("Среднее", kColumn) + "\n";
    std::vector<std::optional<std::size_t>> cheapest;
    for (std::size_t m = 0; m < monthCount(report); ++m)
        cheapest.push_back(cheapestInMonth(tariffs, m, currency));
    for (std::size_t i = 0; i < tariffs.size(); ++i) {
        const PricedTariff& t = tariffs[i];
        std::string line = pad(names[i]);
        if (t.error) {
            out += line + "  ошибка: " + *t.error + ".\n";
            continue;
        }
        if (t.months.empty()) {
            out += line + "  не сравнивается по месяцам.\n";
            continue;
        }
        for (std::size_t m = 0; m < monthCount(report); ++m)
            line += rightAligned(monthCostText(t, m, currency, separator), kColumn) +
                    (cheapest[m] == i ? "*" : " ");
        out += line + rightAligned(costText(t.replay(currency), separator), kColumn) + "\n";
    }
    const BillingMonth& first = report.billingMonths.front();
    out += "Месяц — с указанного дня по день перед тем же числом следующего месяца (" +
           dayText(first.first) + " — " + dayText(first.last) + ").\n";
    if (const std::optional<MonthsWon> won = cheapestInMonths(tariffs, currency))
        out += "Самый дешёвый в среднем: " + visibleText(tariffs[won->tariff].name) +
               " — дешевле всех в " + std::to_string(won->months) + " из " +
               std::to_string(won->of) + " " + monthsWord(won->of) + ".\n";
    if (const std::optional<std::string> saving = yearlySavingLine(report, currency, separator))
        out += *saving + "\n";
    return out;
}

std::vector<std::vector<std::string>> monthCsvRows(const UsageReport& report, Currency currency,
                                                   char separator,
                                                   const std::vector<std::string_view>& columns) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::optional<std::size_t>> cheapest;
    for (std::size_t m = 0; m < monthCount(report); ++m)
        cheapest.push_back(cheapestInMonth(report.tariffs, m, currency));
    for (std::size_t i = 0; i < report.tariffs.size(); ++i) {
        const PricedTariff& t = report.tariffs[i];
        for (std::size_t m = 0; m < t.months.size() && m < monthCount(report); ++m) {
            std::vector<std::string> row;
            for (std::string_view column : columns) {
                if (column == "tariff")
                    row.push_back(t.name);
                else if (column == "replay")
                    row.push_back(monthCostText(t, m, currency, separator));
                else if (column == "cheapest")
                    row.emplace_back(cheapest[m] == i ? "*" : "");
                else if (column == "from")
                    row.push_back(dayText(report.billingMonths[m].first));
                else if (column == "to")
                    row.push_back(dayText(report.billingMonths[m].last));
                else
                    row.emplace_back();
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

void addMonthsJson(Json& json, const UsageReport& report, Currency currency, char separator) {
    const std::vector<PricedTariff>& tariffs = report.tariffs;
    Json months = Json::array();
    for (std::size_t m = 0; m < monthCount(report); ++m) {
        const std::optional<std::size_t> cheapest = cheapestInMonth(tariffs, m, currency);
        Json costs = Json::object();
        for (const PricedTariff& t : tariffs) {
            if (t.error || m >= t.months.size())
                continue;
            costs[t.name] = {
                {currencyKey(Currency::usd), monthCostText(t, m, Currency::usd, separator)},
                {currencyKey(Currency::rub), monthCostText(t, m, Currency::rub, separator)}};
        }
        months.push_back({{"from", dayText(report.billingMonths[m].first)},
                          {"to", dayText(report.billingMonths[m].last)},
                          {"cheapest", cheapest ? Json(tariffs[*cheapest].name) : Json(nullptr)},
                          {"costs", costs}});
    }
    json["billingDay"] = report.billingDay.value_or(1);
    json["billingMonths"] = months;
    const std::optional<MonthsWon> won = cheapestInMonths(tariffs, currency);
    json["cheapestInMonths"] =
        won ? Json{{"name", tariffs[won->tariff].name}, {"months", won->months}, {"of", won->of}}
            : Json(nullptr);
    const std::optional<SavingRange> saving = yearlySaving(tariffs, currency);
    json["yearlySaving"] = saving ? Json{{"min", costText(saving->least, separator)},
                                         {"max", costText(saving->most, separator)}}
                                  : Json(nullptr);
}

} // namespace tariff
