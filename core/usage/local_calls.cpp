#include "core/usage/local_calls.h"

#include "core/usage/call_zone.h"

#include <algorithm>
#include <limits>

namespace tariff {

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

// Floor division: a local time before 1970 still gets its own day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

std::int64_t localSeconds(std::int64_t utcSeconds, const CallZone& zone) {
    return zone.localSeconds(utcSeconds);
}

std::int64_t localDay(std::int64_t utcSeconds, const CallZone& zone) {
    return floorDiv(localSeconds(utcSeconds, zone), kSecondsPerDay);
}

LocalCalls localCalls(std::span<const Call> calls, const CallZone& zone,
                      std::optional<DayNumber> from, std::optional<DayNumber> to) {
    LocalCalls local;
    local.calls.reserve(calls.size());
    DayNumber first = std::numeric_limits<DayNumber>::max();
    DayNumber last = std::numeric_limits<DayNumber>::min();
    for (const Call& call : calls) {
        const std::int64_t seconds = localSeconds(call.startSeconds, zone);
        const std::int64_t day = floorDiv(seconds, kSecondsPerDay);
        if ((from && day < *from) || (to && day > *to) || day < LocalCall::kFirstDay ||
            day > LocalCall::kLastDay) {
            ++local.outsidePeriod;
            continue;
        }
        LocalCall placed;
        placed.talkSeconds = call.talkSeconds;
        placed.secondOfDay = static_cast<std::uint32_t>(seconds - day * kSecondsPerDay);
        placed.day = day;
        placed.direction = call.direction;
        placed.numberClass = call.numberClass;
        local.calls.push_back(placed);
        first = std::min(first, static_cast<DayNumber>(day));
        last = std::max(last, static_cast<DayNumber>(day));
    }
    if (local.calls.empty() && !(from && to))
        return local; // no days
    local.period.first = from ? *from : first;
    local.period.last = to ? *to : last;
    return local;
}

std::vector<LocalSms> localSentSms(std::span<const Sms> messages, const CallZone& zone,
                                   DayNumber first, DayNumber last) {
    std::vector<LocalSms> sent;
    for (const Sms& sms : messages) {
        if (sms.mms || sms.direction != SmsDirection::Sent)
            continue;
        const std::int64_t seconds = localSeconds(sms.startSeconds, zone);
        const std::int64_t day = floorDiv(seconds, kSecondsPerDay);
        if (day < first || day > last)
            continue;
        sent.push_back({static_cast<DayNumber>(day),
                        static_cast<std::uint32_t>(seconds - day * kSecondsPerDay), sms.parts});
    }
    return sent;
}

std::optional<CallPeriod> smsDays(std::span<const Sms> messages, const CallZone& zone,
                                  std::optional<DayNumber> from, std::optional<DayNumber> to) {
    std::optional<CallPeriod> days;
    for (const Sms& sms : messages) {
        const auto day = static_cast<DayNumber>(localDay(sms.startSeconds, zone));
        if ((from && day < *from) || (to && day > *to))
            continue;
        if (!days)
            days = CallPeriod{day, day};
        days->first = std::min(days->first, day);
        days->last = std::max(days->last, day);
    }
    return days;
}

} // namespace tariff
