#pragma once

#include "core/call_log/call.h"
#include "core/usage/call_period.h"
#include "core/usage/sms_log.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tariff {

class CallZone;

// A counted call placed in the user's zone: what the night window, the hours
// and the period look at. Eight bytes, as a Call: the usage of ten million
// calls holds one of these for each. Its day lies from kFirstDay to kLastDay
// (1790 to 2149; a log's calls are read from 2000 to 2100).
struct LocalCall {
    static constexpr DayNumber kFirstDay = -(1 << 16);
    static constexpr DayNumber kLastDay = (1 << 16) - 1;

    std::uint64_t talkSeconds : 23 = 0; // as Call::talkSeconds
    std::uint64_t secondOfDay : 17 = 0; // of its start, local time
    std::int64_t day : 17 = 0;          // of its start, local time
    CallDirection direction : 1 = CallDirection::Incoming;
    std::uint8_t numberClass : 6 = 0; // Call::numberClass
};
static_assert(sizeof(LocalCall) == 8);

// The calls of a period and the period itself.
struct LocalCalls {
    std::vector<LocalCall> calls; // in log order
    CallPeriod period;
    std::uint64_t outsidePeriod = 0; // calls before `from` or after `to`
};

// The calls placed in the zone, each counted by the local day of its start
// (a call crossing midnight belongs to the day it began). The period runs
// from `from` (else the first counted call's day) to `to` (else the last's);
// calls outside it are counted, not kept. Without calls and dates the period
// is empty (no days). A call whose day a LocalCall cannot hold counts as
// outside the period.
// A moment (UTC seconds since 1970) as local seconds of the zone since
// 1970-01-01 00:00 local, and its local day.
std::int64_t localSeconds(std::int64_t utcSeconds, const CallZone& zone);
std::int64_t localDay(std::int64_t utcSeconds, const CallZone& zone);

LocalCalls localCalls(std::span<const Call> calls, const CallZone& zone,
                      std::optional<DayNumber> from, std::optional<DayNumber> to);

// A sent SMS placed in the user's zone, as the replay by billing month
// prices it.
struct LocalSms {
    DayNumber day = 0;
    std::uint32_t secondOfDay = 0;
    std::uint32_t parts = 0;
};

// The sent SMS of the messages (in order of sending) whose local day lies
// from `first` to `last`; MMS and received SMS are not priced.
std::vector<LocalSms> localSentSms(std::span<const Sms> messages, const CallZone& zone,
                                   DayNumber first, DayNumber last);

// The local days of the first and the last SMS of the messages that would
// count (sent or received, SMS or MMS) from `from` to `to` when given; nothing
// without one.
std::optional<CallPeriod> smsDays(std::span<const Sms> messages, const CallZone& zone,
                                  std::optional<DayNumber> from, std::optional<DayNumber> to);

} // namespace tariff
