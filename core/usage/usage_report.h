#pragma once

#include "core/call_log/call.h"
#include "core/tariff/named_tariff.h"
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
};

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
