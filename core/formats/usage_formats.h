#pragma once

#include "core/compare/currency.h"
#include "core/formats/comparison_formats.h"
#include "core/usage/usage_report.h"

namespace tariff {

// A log's usage and its tariffs written out. The cost texts are the
// calculator's ("0.0" with the separator); the cheapest is the lowest replay
// in the currency.

// Russian, UTF-8, LF: the period, the calls and minutes of each direction,
// the incoming share, minutes by hour of day and by calendar month, then one
// row per tariff (its shares, the model estimate and the replay, the
// cheapest marked "*") and a closing line naming the cheapest and by how
// much it beats the next.
void writeUsageText(const UsageReport& report, Currency currency, char decimalSeparator,
                    const OutputSink& sink);

// RFC 4180, one record per tariff: its name, the model's minutes, the five
// shares, the model and replay texts in the currency, "*" for the cheapest,
// the error.
void writeUsageCsv(const UsageReport& report, Currency currency, char decimalSeparator,
                   const OutputSink& sink);

// {"zone", "from", "to", "days", "months", "calls", "skipped",
// "minutesPerMonth", "incomingShare", "byHour", "sms" (sent, parts,
// received, mms; zeros without an SMS backup), "dataMegabytesPerMonth"
// (null when not given), "tariffs", "cheapest"}:
// minutes rounded to 0.1, months to 0.01, shares whole percents, the cost
// texts in both currencies.
void writeUsageJson(const UsageReport& report, Currency currency, char decimalSeparator,
                    const OutputSink& sink);

} // namespace tariff
