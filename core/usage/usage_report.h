#pragma once

#include "core/call_log/call.h"
#include "core/plan/billing_months.h"
#include "core/plan/number_classes.h"
#include "core/tariff/named_tariff.h"
#include "core/usage/bill_usage.h"
#include "core/usage/call_period.h"
#include "core/usage/local_calls.h"
#include "core/usage/priced_tariff.h"
#include "core/usage/sms_log.h"
#include "core/usage/usage_summary.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tariff {

class CallZone;

// Everything the usage outputs show: the period's calls summed up and every
// tariff priced on them.
struct UsageReport {
    std::string zone; // the tz database's name
    CallPeriod period;
    Extended months = 0;
    SkipCounts skipped; // the log's, and the calls outside the period
    // The line where a break stopped the log's reading (CallLog::stoppedAt):
    // the figures are those of the calls before it. Nothing for a log read
    // to its end.
    std::optional<std::uint64_t> stoppedAt;
    UsageSummary summary;
    std::vector<PricedTariff> tariffs;
    // Mobile data per billing month as the user gave it (--data-mb), the
    // same for every month until a bill gives real figures.
    std::optional<std::uint64_t> dataMegabytesPerMonth;
    // The messages of the period, when SMS backups were given.
    std::optional<SmsCounts> sms;
    // When any tariff has plan terms, every tariff is compared on the same
    // whole billing months, starting on this day of the month (nothing
    // otherwise); the tariffs' months are in PricedTariff::months.
    std::optional<unsigned> billingDay;
    std::vector<BillingMonth> billingMonths;
    // The tariffs whose own BillingDay differs from billingDay, by name.
    std::vector<std::string> otherBillingDays;
    // What the operator's bills held, when any was given.
    std::optional<BillCounts> bill;
    // The mobile data of each billing month (billingMonths) as priced: the
    // bills' for the months they reach into, else dataMegabytesPerMonth (0
    // when not given).
    std::vector<std::uint64_t> monthMegabytes;
    // The mean of monthMegabytes, started megabytes whole, when a bill gave
    // data: what the model estimate prices.
    std::optional<std::uint64_t> billMegabytesPerMonth;
};

// What a usage report is made of beside the tariffs: the logs read, and
// what the user gave.
struct UsageLogs {
    std::span<const Call> calls;
    // The vector `calls` views, when the report may free it once the calls
    // are placed in the zone, so that a run on millions of calls never holds
    // them twice; `calls` must not be read after the report.
    std::vector<Call>* releasableCalls = nullptr;
    SkipCounts skipped;
    // Of the SMS backups, when any was given.
    const std::vector<Sms>* messages = nullptr;
    std::optional<DayNumber> from;
    std::optional<DayNumber> to;
    std::optional<std::uint64_t> dataMegabytesPerMonth;
    std::optional<unsigned> billingDay; // --billing-day
    // The classes the calls' numbers were read into (CallLogOptions); made
    // from the tariffs' freeNumberLists.
    const NumberClasses* numberClasses = nullptr;
    // Of the operator's bills, when any was given: their calls and messages
    // are among calls and messages, their data sessions here.
    const BillCounts* bill = nullptr;
    std::span<const BillData> billData;
};

// The report of the logs priced under the tariffs. When any tariff has plan
// terms, the period covers the calls and the SMS (unless from and to are
// given), and every tariff is priced on its whole billing months as well.
UsageReport usageReport(const UsageLogs& logs, const CallZone& zone,
                        std::span<const NamedTariff> tariffs);

// The SMS and data per month its model estimates are priced at: the sent
// parts of the period per month, rounded to whole parts as the minutes are,
// and the megabytes the user gave.
UsageProfile modelProfile(const UsageReport& report);

// The whole minutes per month its model estimates are priced at (both
// directions' talk).
Extended modelMinutes(const UsageReport& report);

// The report without its tariffs: what the calls alone give, worked out once
// per log however often its tariffs change.
UsageReport callsReport(const LocalCalls& calls, const SkipCounts& skipped, std::string zoneName);

// The period's calls need days: calls or both dates.
UsageReport usageReport(const LocalCalls& calls, const SkipCounts& skipped, std::string zoneName,
                        std::span<const NamedTariff> tariffs);
UsageReport usageReport(std::span<const Call> calls, const SkipCounts& skipped,
                        const CallZone& zone, std::optional<DayNumber> from,
                        std::optional<DayNumber> to, std::span<const NamedTariff> tariffs);

} // namespace tariff
