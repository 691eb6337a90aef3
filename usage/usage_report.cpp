#include "usage/usage_report.h"

#include "usage/local_calls.h"

#include <date/tz.h>

namespace tariff {

UsageReport usageReport(std::span<const Call> calls, const SkipCounts& skipped,
                        const date::time_zone& zone, std::optional<DayNumber> from,
                        std::optional<DayNumber> to, std::span<const NamedTariff> tariffs) {
    const LocalCalls local = localCalls(calls, zone, from, to);
    UsageReport report;
    report.zone = zone.name();
    report.period = local.period;
    report.months = local.period.days() > 0 ? local.period.months() : 0;
    report.skipped = skipped;
    report.skipped.counts[static_cast<std::size_t>(SkipKind::OutsidePeriod)] += local.outsidePeriod;
    report.summary = usageSummary(local);
    if (local.period.days() > 0)
        report.tariffs = priceTariffs(tariffs, local);
    return report;
}

} // namespace tariff
