#pragma once

#include "core/compare/currency.h"
#include "core/compare/tariff_comparison.h"
#include "core/usage/usage_report.h"

#include <functional>
#include <string>
#include <string_view>

namespace tariff {

// Where an output goes, piece by piece in order; it may throw (a FileError
// of the file written), which ends the output there.
using OutputSink = std::function<void(std::string_view)>;

// The comparison written out, streamed: nothing holds the whole output, and
// the break-even times are worked out only where they are shown. The cell
// texts and the minutes of the text format take the decimal separator.

// Russian, UTF-8, LF: the levels down and the tariffs across in the
// currency with its cheapest marked "*", then the cheapest ranges in words
// and the break-even talk times (a line per crossing), both in that
// currency.
void writeComparisonText(const TariffComparison& comparison, Currency currency,
                         char decimalSeparator, const OutputSink& sink);
// What the text format writes after the levels table (LevelsTableText): the
// tariffs that failed, the tariffs with terms the model leaves out (they need
// single calls) and those terms, the cheapest ranges and the break-even
// times, each part after an empty line.
void writeComparisonNotes(const TariffComparison& comparison, Currency currency,
                          char decimalSeparator, const OutputSink& sink);

// The note on the tariffs whose terms the model leaves out, as the text
// format writes it: its heading, then a line per such tariff ("name: keys.",
// the name as the caller shows it).
std::string_view leftOutOfModelHeading();
std::string leftOutOfModelLine(const ComparedTariff& tariff, std::string_view shownName);

// The comparison's usage profile in words ("В месяц: 80 частей SMS, 1536 МБ
// интернета"), for the pictures and printouts; "" when it is zero.
std::string usageProfileText(const UsageProfile& profile);

// RFC 4180: "minutes", the tariffs' names, "cheapest", "currency"; when the
// comparison's usage profile is not zero, the records "smsPartsPerMonth" and
// "megabytesPerMonth" with its counts in every tariff's column; one
// record per level with the cell texts of the currency, the name of its
// cheapest tariff and the currency's key ("usd", "rub").
void writeComparisonCsv(const TariffComparison& comparison, Currency currency,
                        char decimalSeparator, const OutputSink& sink);
// The same with a call log's usage (its tariffs the comparison's, in its
// order; other usage is left out): two records after the profile's, my minutes per month
// by the model and by the calls as the levels table shows them (the
// cheapest by the calls named in the second), and after the levels an empty
// record and the usage summary, one line a record. Counts, minutes and the
// period only: nothing that names a call. When the comparison's tariffs
// were given their shares from the log (sharesFromLog), a record per share
// comes before the levels, named by its CSV column (shareTerms()) and holding each
// tariff's share in whole percent, so the levels' costs are not taken for
// those of the shares the tariffs' files hold.
void writeComparisonCsvWithUsage(const TariffComparison& comparison, const UsageReport& usage,
                                 bool sharesFromLog, Currency currency, char decimalSeparator,
                                 const OutputSink& sink);

// {"levels", "tariffs": [{"name", "usd", "rub", "error"}], "cheapest",
// "ranges": [{"from", "to", "tariff"}], "breakEven": [{"first", "second",
// "minutes"}]}: the cell texts in both currencies, the cheapest, the ranges
// and the break-even times in the currency, an entry per crossing in order
// of minutes (a pair that never meets has one, its minutes null); minutes
// rounded to 0.1 as the text shows them.
void writeComparisonJson(const TariffComparison& comparison, Currency currency,
                         char decimalSeparator, const OutputSink& sink);

} // namespace tariff
