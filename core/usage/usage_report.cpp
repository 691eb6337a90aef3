#include "core/usage/usage_report.h"

#include "core/calc/checked_math.h"
#include "core/calc/field_value.h"
#include "core/usage/call_zone.h"
#include "core/usage/local_calls.h"
#include "core/usage/month_replay.h"
#include "core/usage/monthly_pricing.h"
#include "core/usage/tariff_plan_terms.h"

#include <algorithm>
#include <span>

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

namespace {

// The period widened to the days given (those of the SMS, of a bill), so
// that their months count too; a --from or --to given stays.
void widenTo(LocalCalls& calls, const CallPeriod& days, const UsageLogs& logs) {
    CallPeriod& period = calls.period;
    const bool none = period.days() <= 0;
    if (!logs.from)
        period.first = none ? days.first : std::min(period.first, days.first);
    if (!logs.to)
        period.last = none ? days.last : std::max(period.last, days.last);
}

void widenToMessages(LocalCalls& calls, const UsageLogs& logs, const CallZone& zone) {
    if (logs.messages == nullptr)
        return;
    if (const std::optional<CallPeriod> days = smsDays(*logs.messages, zone, logs.from, logs.to))
        widenTo(calls, *days, logs);
}

void widenToBill(LocalCalls& calls, const UsageLogs& logs) {
    if (logs.bill != nullptr && logs.bill->days)
        widenTo(calls, *logs.bill->days, logs);
}

} // namespace

UsageReport usageReport(const UsageLogs& logs, const CallZone& zone,
                        std::span<const NamedTariff> tariffs) {
    const bool byMonths = anyHasPlanTerms(tariffs);
    // A package is drawn in order of start: by the moment of each start.
    const auto byStart = [](const Call& a, const Call& b) {
        return a.startSeconds < b.startSeconds;
    };
    std::vector<Call> ordered;
    std::span<const Call> inOrder = logs.calls;
    if (byMonths && !std::is_sorted(inOrder.begin(), inOrder.end(), byStart)) {
        ordered.assign(inOrder.begin(), inOrder.end());
        std::stable_sort(ordered.begin(), ordered.end(), byStart);
        inOrder = ordered;
    }
    LocalCalls calls = localCalls(inOrder, zone, logs.from, logs.to);
    std::vector<Call>().swap(ordered);
    if (logs.releasableCalls != nullptr)
        std::vector<Call>().swap(*logs.releasableCalls);
    if (byMonths) {
        widenToMessages(calls, logs, zone);
        widenToBill(calls, logs);
    }
    UsageReport report = callsReport(calls, logs.skipped, zone.name());
    report.dataMegabytesPerMonth = logs.dataMegabytesPerMonth;
    if (logs.bill != nullptr)
        report.bill = *logs.bill;
    if (report.period.days() <= 0)
        return report;
    if (logs.messages != nullptr)
        report.sms = smsCounts(*logs.messages, zone, report.period);
    const unsigned day = sharedBillingDay(logs.billingDay, tariffs);
    if (byMonths) {
        report.billingMonths = wholeBillingMonths(report.period.first, report.period.last, day);
        report.monthMegabytes =
            monthMegabytes(report.billingMonths, logs.billData,
                           logs.bill != nullptr ? logs.bill->days : std::nullopt,
                           logs.dataMegabytesPerMonth.value_or(0));
        if (!logs.billData.empty() && !report.monthMegabytes.empty()) {
            std::uint64_t sum = 0;
            for (const std::uint64_t megabytes : report.monthMegabytes)
                sum += megabytes;
            const std::uint64_t months = report.monthMegabytes.size();
            report.billMegabytesPerMonth = sum / months + (sum % months != 0 ? 1 : 0);
        }
    }
    report.tariffs = priceTariffs(tariffs, calls, modelProfile(report));
    if (!byMonths)
        return report;
    report.billingDay = day;
    report.otherBillingDays = otherBillingDays(day, tariffs);
    // A package of SMS is drawn in order of sending; the merged logs are
    // mostly in that order already.
    const auto bySending = [](const Sms& a, const Sms& b) {
        return a.startSeconds < b.startSeconds;
    };
    std::vector<Sms> sorted;
    std::span<const Sms> messages;
    if (logs.messages != nullptr)
        messages = *logs.messages;
    if (!std::is_sorted(messages.begin(), messages.end(), bySending)) {
        sorted.assign(messages.begin(), messages.end());
        std::stable_sort(sorted.begin(), sorted.end(), bySending);
        messages = sorted;
    }
    const std::vector<LocalSms> sent =
        localSentSms(messages, zone, report.period.first, report.period.last);
    const NumberClasses none(std::vector<std::vector<std::string>>{});
    MonthReplay replay(calls.calls, sent, report.billingMonths);
    priceByBillingMonths(report.tariffs, tariffs, replay,
                         logs.numberClasses != nullptr ? *logs.numberClasses : none,
                         report.monthMegabytes);
    return report;
}

UsageProfile modelProfile(const UsageReport& report) {
    UsageProfile profile;
    if (report.sms && report.months > 0)
        profile.smsParts =
            static_cast<std::uint64_t>(fieldValue(div(report.sms->parts, report.months), 0, '.'));
    profile.megabytes =
        report.billMegabytesPerMonth.value_or(report.dataMegabytesPerMonth.value_or(0));
    return profile;
}

Extended modelMinutes(const UsageReport& report) {
    const DirectionTalk& talk = report.summary.talk;
    return modelMinutes(talk[CallDirection::Incoming] + talk[CallDirection::Outgoing],
                        report.months);
}

} // namespace tariff
