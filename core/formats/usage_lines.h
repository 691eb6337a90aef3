#pragma once

#include "core/calc/extended.h"
#include "core/call_log/call.h"
#include "core/compare/currency.h"
#include "core/tariff/tariff_terms.h"
#include "core/usage/priced_tariff.h"
#include "core/usage/usage_report.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tariff {

// The lines of a log's usage that both the command line's text and the
// comparison window's panel show, so that the two agree to the last digit.

// "Часовой пояс: Europe/Moscow": the zone the calls' hours and days are in.
std::string zoneLine(const UsageReport& report);
// "Период: 2026-09-01 — 2026-11-30, 91 дн. (2,99 мес.)"
std::string usagePeriodLine(const UsageReport& report, char decimalSeparator);
// The period's months to 0.01: "2,99".
std::string monthsText(const UsageReport& report, char decimalSeparator);
// "Входящие: звонков 193, 41,4 мин/мес." and the same for "Исходящие".
std::string usageDirectionLine(const UsageReport& report, CallDirection direction,
                               char decimalSeparator);
// A tariff's share from its calls (a term of shareTerms()) as the outputs
// show it, its whole percent: "52".
std::string logShareText(const PricedTariff& tariff, const TariffTerm& share);

// "Доля входящих: 52 %"
std::string incomingShareLine(const UsageReport& report);
// Talk seconds of the period as minutes per month, to 0.1 as every minute
// figure (minutesText).
std::string minutesPerMonthText(const UsageReport& report, std::uint64_t seconds,
                                char decimalSeparator);
// What the log gives of a package term's use, as the editor shows it beside
// the term: the outgoing talk per month, "41,4 мин/мес.", beside
// OutPackageMinutes, and, when SMS backups were given, the parts sent per
// month, "12,3 SMS/мес.", beside PackageSms; nothing for any other term.
std::optional<std::string> packageUseText(const UsageReport& report, const TariffTerm& term,
                                          char decimalSeparator);
// The summary of the panel «Мои звонки» and of the exports, line by line:
// the period, each direction, the incoming share, the skippedLine, for a
// log read only in part the stoppedLine, and the SMS counts and the mobile
// data per month when they were given.
// Counts, minutes and dates only: nothing that names a call.
std::vector<std::string> usageSummaryLines(const UsageReport& report, char decimalSeparator);
// The heading of the row of the user's minutes per month priced by the
// model or by the calls: "806 модель", "806 по звонкам".
std::string myMinutesHeading(const UsageReport& report, bool replay);
// A tariff's cost for the calls by the model or by the calls (its replay)
// in the currency, the calculator's cost text; "" for a tariff in error.
std::string pricedCostText(const PricedTariff& tariff, bool replay, Currency currency,
                           char decimalSeparator);
// A calendar month's talk in a direction, in minutes to 0.1.
std::string monthMinutesText(const MonthTalk& month, CallDirection direction,
                             char decimalSeparator);
// A calendar month as "2026-09".
std::string monthText(const MonthTalk& month);

// The entries skipped and why, the kinds that occur with their counts in
// Russian: "Пропущено: 40 пропущенных, 3 отклонённых, 25 нулевой
// длительности"; "Пропущено: нет" when nothing was skipped.
std::string skippedLine(const SkipCounts& skipped);

// "Журнал прочитан не весь: чтение остановилось на строке 12, звонки после
// неё не учтены." for a log a break stopped; nothing for one read to its end.
std::optional<std::string> stoppedLine(const UsageReport& report);

// The cheapest tariff for the calls and what it saves per month against the
// next cheapest and, when given and priced without error, the tariff the
// calculator holds: "Для ваших звонков дешевле всего: Секундный — 20,7
// USD/мес., на 1,3 USD/мес. дешевле, чем Минутный, и на 4,0 USD/мес.
// дешевле тарифа калькулятора." Names as they are: a writer that must not
// pass control characters escapes the whole sentence.
std::string cheapestSentence(std::span<const PricedTariff> tariffs, Currency currency,
                             char decimalSeparator, const PricedTariff* calculatorTariff);

} // namespace tariff
