#pragma once

#include "core/compare/currency.h"
#include "core/usage/usage_report.h"

#include <nlohmann/json.hpp>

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
