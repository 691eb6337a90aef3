#include "core/usage/bill_usage.h"

#include "core/plan/package_counts.h"
#include "core/usage/call_zone.h"
#include "core/usage/local_calls.h"

#include <algorithm>

namespace tariff {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

DayNumber dayOf(std::int64_t localSeconds) {
    const std::int64_t day = localSeconds / kSecondsPerDay;
    return static_cast<DayNumber>(localSeconds % kSecondsPerDay < 0 ? day - 1 : day);
}

// Counts a service by its name, as BillSummary names the other rows.
void countNamed(std::vector<BillSummary::Named>& named, std::uint64_t& unnamed,
                const std::string& service, std::uint64_t rows) {
    const auto found = std::find_if(named.begin(), named.end(),
                                    [&](const auto& n) { return n.service == service; });
    if (found != named.end())
        found->rows += rows;
    else if (named.size() < BillSummary::kMostNames)
        named.push_back({service, rows});
    else
        unnamed += rows;
}

template <class Entry>
std::uint64_t leaveOut(std::vector<Entry>& entries, const CallPeriod& days, const CallZone& zone) {
    const auto before = entries.size();
    std::erase_if(entries, [&](const Entry& entry) {
        const std::int64_t day = localDay(entry.startSeconds, zone);
        return day >= days.first && day <= days.last;
    });
    return before - entries.size();
}

} // namespace

void addBillRow(BillUsage& usage, const BillRow& row, const CallZone& zone) {
    BillCounts& counts = usage.counts;
    ++counts.rows[static_cast<std::size_t>(row.kind)];
    // Every dated row, a fee's too, makes the bill's days.
    std::optional<DayNumber> day;
    if (row.localStart) {
        day = dayOf(*row.localStart);
        if (!counts.days)
            counts.days = CallPeriod{*day, *day};
        counts.days->first = std::min(counts.days->first, *day);
        counts.days->last = std::max(counts.days->last, *day);
    }
    if (row.kind == BillKind::Fee) {
        countNamed(counts.fees, counts.unnamed, row.service, 1);
        return;
    }
    if (row.kind == BillKind::Other)
        return; // named by the reading's summary
    if (!day) {
        ++counts.withoutStart;
        return;
    }
    const std::int64_t start = zone.utcSeconds(*row.localStart);
    switch (row.kind) {
    case BillKind::OutgoingCall:
    case BillKind::IncomingCall: {
        const std::uint64_t talk =
            std::min<std::uint64_t>(row.quantity.whole(), Call::kLongestTalk);
        if (row.quantity.unit != BillUnit::Seconds || talk == 0) {
            ++counts.zeroLengthCalls;
            return;
        }
        usage.calls.emplace_back(start, static_cast<std::uint32_t>(talk),
                                 row.kind == BillKind::OutgoingCall ? CallDirection::Outgoing
                                                                    : CallDirection::Incoming,
                                 row.numberClass);
        return;
    }
    case BillKind::OutgoingSms:
        // One part per piece the row says.
        usage.messages.push_back(
            {.startSeconds = start,
             .parts = static_cast<std::uint32_t>(std::max<std::uint64_t>(1, row.quantity.whole())),
             .direction = SmsDirection::Sent,
             .mms = false});
        return;
    case BillKind::IncomingSms:
    case BillKind::Mms:
        usage.messages.push_back({.startSeconds = start,
                                  .parts = 0,
                                  .direction = SmsDirection::Received,
                                  .mms = row.kind == BillKind::Mms});
        return;
    case BillKind::Data:
        usage.data.push_back({*day, row.quantity.thousandths});
        counts.dataThousandths += row.quantity.thousandths;
        return;
    case BillKind::Fee:
    case BillKind::Other:
        return;
    }
}

void addBillSummary(BillUsage& usage, const BillSummary& summary) {
    BillCounts& counts = usage.counts;
    counts.unreadable += summary.unreadable;
    for (const BillSummary::Named& named : summary.otherServices)
        countNamed(counts.otherServices, counts.unnamed, named.service, named.rows);
    counts.unnamed += summary.otherUnnamed;
}

std::uint64_t leaveOutBillDays(std::vector<Call>& calls, const CallPeriod& days,
                               const CallZone& zone) {
    return leaveOut(calls, days, zone);
}

std::uint64_t leaveOutBillDays(std::vector<Sms>& messages, const CallPeriod& days,
                               const CallZone& zone) {
    return leaveOut(messages, days, zone);
}

std::vector<std::uint64_t> monthMegabytes(std::span<const BillingMonth> months,
                                          std::span<const BillData> data,
                                          const std::optional<CallPeriod>& billDays,
                                          std::uint64_t otherwise) {
    std::vector<std::uint64_t> thousandths(months.size(), 0);
    for (const BillData& session : data) {
        const auto after = std::upper_bound(
            months.begin(), months.end(), session.day,
            [](DayNumber d, const BillingMonth& month) { return d < month.first; });
        if (after == months.begin())
            continue;
        const auto m = static_cast<std::size_t>(after - months.begin()) - 1;
        if (session.day <= months[m].last)
            thousandths[m] += session.thousandths;
    }
    std::vector<std::uint64_t> megabytes;
    for (std::size_t m = 0; m < months.size(); ++m) {
        const bool covered =
            billDays && billDays->first <= months[m].last && billDays->last >= months[m].first;
        megabytes.push_back(covered ? startedMegabytes(thousandths[m]) : otherwise);
    }
    return megabytes;
}

} // namespace tariff
