#pragma once

#include "core/calc/extended.h"
#include "core/usage/local_calls.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tariff {

// Talk of both directions, indexed by CallDirection.
struct DirectionTalk {
    std::array<std::uint64_t, 2> seconds{};

    std::uint64_t& operator[](CallDirection d) { return seconds[static_cast<std::size_t>(d)]; }
    std::uint64_t operator[](CallDirection d) const { return seconds[static_cast<std::size_t>(d)]; }
};

struct MonthTalk {
    int year = 0;
    unsigned month = 0; // 1–12
    DirectionTalk talk;
};

// What the user's calls of a period add up to; no tariff in it.
struct UsageSummary {
    std::array<std::uint64_t, 2> calls{}; // by CallDirection
    DirectionTalk talk;
    std::array<DirectionTalk, 24> byHour{}; // by the local hour a call starts in
    std::vector<MonthTalk> byMonth;         // calendar months of the period, in order

    std::uint64_t callCount(CallDirection d) const { return calls[static_cast<std::size_t>(d)]; }
};

UsageSummary usageSummary(const LocalCalls& calls);

// Talk seconds as minutes per month of the period (plain division: a
// figure to show, not a cost).
Extended minutesPerMonth(std::uint64_t seconds, Extended months);

// Incoming seconds / all seconds as the whole percent the calculator's field
// "Всего входящих звонков" reads; 0 without talk.
Extended incomingSharePercent(const DirectionTalk& talk);

} // namespace tariff
