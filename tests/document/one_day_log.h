#pragma once

#include "core/call_log/call_log.h"
#include "core/tariff/named_tariff.h"

#include <cstdint>

namespace tariff::test {

// 2026-09-01 in UTC: an incoming call of 120 s at 23:00 (night by the
// default 22-08 window) and an outgoing one of 60 s at 12:00: one day, so
// a month is 30.436875 of them.
inline CallLog oneDayLog() {
    constexpr std::int64_t day = 1788220800; // 2026-09-01T00:00:00Z
    CallLog log;
    log.calls = {{day + 23 * 3600, 120, CallDirection::Incoming},
                 {day + 12 * 3600, 60, CallDirection::Outgoing}};
    log.skipped.add(SkipKind::Missed);
    return log;
}

// Outgoing at so many dollars a minute (one unless told), nothing else: the
// replay of the day is one unit, 30.436875 times the dollars a month.
inline NamedTariff perMinute(const char* name, Extended dollars = 1) {
    NamedTariff tariff(name, {});
    tariff.params.exchangeRate = 90;
    tariff.params.incoming.billingUnitSeconds = 60;
    tariff.params.outgoing.billingUnitSeconds = 60;
    tariff.params.outgoing.dayPrice = dollars;
    tariff.params.incomingShare = 10; // typed: the log says 67
    return tariff;
}

} // namespace tariff::test
