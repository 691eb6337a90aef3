#include "core/usage/usage_report.h"

#include "core/usage/call_zone.h"
#include "core/usage/local_calls.h"

namespace tariff {

UsageReport callsReport(const LocalCalls& calls, const SkipCounts& skipped, std::string zoneName) {
    UsageReport report;
    report.zone = std::move(zoneName);
    report.period = calls.period;
    report.months = calls.period.days() > 0 ? calls.period.months() : 0;
    report.skipped = skipped;
    report.skipped.counts[static_cast<std::size_t>(SkipKind::OutsidePeriod)] += calls.outsidePeriod;
    report.summary = usageSummary(calls);
    return report;
}

UsageReport usageReport(const LocalCalls& calls, const SkipCounts& skipped, std::string zoneName,
                        std::span<const NamedTariff> tariffs) {
    UsageReport report = callsReport(calls, skipped, std::move(zoneName));
    if (calls.period.days() > 0)
        report.tariffs = priceTariffs(tariffs, calls);
    return report;
}

UsageReport usageReport(std::span<const Call> calls, const SkipCounts& skipped,
                        const CallZone& zone, std::optional<DayNumber> from,
                        std::optional<DayNumber> to, std::span<const NamedTariff> tariffs) {
    return usageReport(localCalls(calls, zone, from, to), skipped, zone.name(), tariffs);
}

Extended modelMinutes(const UsageReport& report) {
    const DirectionTalk& talk = report.summary.talk;
    return modelMinutes(talk[CallDirection::Incoming] + talk[CallDirection::Outgoing],
                        report.months);
}

} // namespace tariff
