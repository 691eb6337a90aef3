#include "core/usage/usage_summary.h"

#include "core/usage/share_percent.h"

#include <date/date.h>

namespace tariff {

UsageSummary usageSummary(const LocalCalls& local) {
    UsageSummary summary;
    for (const LocalCall& call : local.calls) {
        ++summary.calls[static_cast<std::size_t>(call.direction)];
        summary.talk[call.direction] += call.talkSeconds;
        summary.byHour[call.secondOfDay / 3600][call.direction] += call.talkSeconds;
    }
    if (local.period.days() <= 0)
        return summary;
    const date::year_month firstMonth =
        date::year_month_day{date::sys_days{date::days{local.period.first}}}.year() /
        date::year_month_day{date::sys_days{date::days{local.period.first}}}.month();
    const date::year_month lastMonth =
        date::year_month_day{date::sys_days{date::days{local.period.last}}}.year() /
        date::year_month_day{date::sys_days{date::days{local.period.last}}}.month();
    for (date::year_month m = firstMonth; m <= lastMonth; m += date::months{1})
        summary.byMonth.push_back(
            {static_cast<int>(m.year()), static_cast<unsigned>(m.month()), {}});
    for (const LocalCall& call : local.calls) {
        const date::year_month_day ymd{date::sys_days{date::days{call.day}}};
        const auto index = (ymd.year() / ymd.month() - firstMonth).count();
        summary.byMonth[static_cast<std::size_t>(index)].talk[call.direction] += call.talkSeconds;
    }
    return summary;
}

Extended minutesPerMonth(std::uint64_t seconds, Extended months) {
    if (months <= 0)
        return 0;
    return static_cast<Extended>(seconds) / 60 / months;
}

Extended incomingSharePercent(const DirectionTalk& talk) {
    return sharePercent(talk[CallDirection::Incoming],
                        talk[CallDirection::Incoming] + talk[CallDirection::Outgoing], "InTotal");
}

} // namespace tariff
