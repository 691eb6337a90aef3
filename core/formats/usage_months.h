#pragma once

#include "core/compare/currency.h"
#include "core/usage/usage_report.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace tariff {

// The outputs' parts of a comparison by whole billing months (a report
// whose billingDay is set); the cost texts are the calculator's.

// The currency as the texts name an amount of it: "USD", "руб.".
std::string currencyUnit(Currency currency);

// "Расчётный месяц тарифов «A», «B» начинается в другой день; все тарифы
// сравниваются по расчётным месяцам с 5-го числа." Names as they are.
std::string otherBillingDaysNotice(const UsageReport& report);

// "Расчётные месяцы с 5-го числа, руб. (* — самый дешёвый в месяце):", or
// with no whole month "Расчётные месяцы с 5-го числа: в периоде нет ни
// одного целого расчётного месяца."
std::string monthsHeading(const UsageReport& report, Currency currency);

// A month's cost of a tariff as the table and the JSON give it; "" for a
// tariff in error or without that month.
std::string monthCostText(const PricedTariff& tariff, std::size_t month, Currency currency,
                          char decimalSeparator);

// "Дешевле всего в 5 из 6 месяцев: NAME" (the cheapest by the mean), or the
// plan tariffs' error without a whole month; nothing when no tariff is
// compared by months.
std::optional<std::string> monthsWonLine(const UsageReport& report, Currency currency);

// "Экономия за год против NAME: от X до Y руб. (12 × меньшая и большая
// разница за месяц)."; nothing without a next best.
std::optional<std::string> yearlySavingLine(const UsageReport& report, Currency currency,
                                            char decimalSeparator);

// The monthly verdict: a table of tariffs × months (each month's cheapest
// marked "*", then the mean), "cheapest in N of M months" and the yearly
// saving against the next best; or the line saying no month is whole.
std::string monthsText(const UsageReport& report, Currency currency, char decimalSeparator);

// CSV fields of each tariff's months, after the tariff rows: the tariff,
// the month's cost in the replay column, "*" for the month's cheapest, and
// the month's first and last day in the columns "from" and "to" the CSV
// adds for them; fields in the order of `columns`.
std::vector<std::vector<std::string>> monthCsvRows(const UsageReport& report, Currency currency,
                                                   char decimalSeparator,
                                                   const std::vector<std::string_view>& columns);

// "billingMonths", "cheapestInMonths", "yearlySaving" of the JSON.
void addMonthsJson(nlohmann::ordered_json& json, const UsageReport& report, Currency currency,
                   char decimalSeparator);

} // namespace tariff
