#pragma once

#include "core/calc/extended.h"

#include <cstdint>

namespace tariff {

// One direction's billing of calls under a plan.
struct PlanDirection {
    Extended unitSeconds = 0; // the billing unit, Point
    Extended dayPrice = 0;    // per unit
    Extended nightPrice = 0;
    std::uint32_t graceSeconds = 0;   // a call no longer than this is free
    std::uint32_t minimumSeconds = 0; // the least talk billed for a priced call
};

// A tariff's terms as the replay by billing month reads them, every amount
// in the tariff's own currency. Plain numbers, so that what prices a month
// (and later checks an operator's bill) needs no tariff file.
struct PlanTariff {
    Extended monthlyFee = 0; // Ab_Value
    Extended dailyFee = 0;   // for each day of the billing month
    PlanDirection incoming;
    PlanDirection outgoing;
    // Minutes after local midnight; the window may cross midnight, and a
    // start equal to its end means no night.
    int nightStartMinute = 22 * 60;
    int nightEndMinute = 8 * 60;
    std::uint64_t packageMinutes = 0; // outgoing, per billing month
    Extended connectionFee = 0;       // per outgoing call longer than its grace
    std::uint64_t freeClasses = 0;    // NumberClasses bits of the free numbers
    std::uint64_t packageSms = 0;     // outgoing parts per billing month
    Extended smsPrice = 0;            // per part past the package
    std::uint64_t packageMegabytes = 0;
    std::uint64_t dataStepMegabytes = 1; // ≥ 1
    Extended dataStepPrice = 0;          // per started step past the package

    bool isNight(std::uint32_t secondOfDay) const {
        const auto start = static_cast<std::uint32_t>(nightStartMinute) * 60;
        const auto end = static_cast<std::uint32_t>(nightEndMinute) * 60;
        return start <= end ? secondOfDay >= start && secondOfDay < end
                            : secondOfDay >= start || secondOfDay < end;
    }
    bool isFreeNumber(std::uint8_t numberClass) const {
        return (freeClasses >> numberClass & 1) != 0;
    }
};

// What a billing month's usage comes to under a plan, before any price:
// the units and parts past the packages, counted exactly.
struct MonthCounts {
    Extended outgoingDayUnits = 0; // priced at the day price (past the package)
    Extended outgoingNightUnits = 0;
    Extended incomingDayUnits = 0;
    Extended incomingNightUnits = 0;
    std::uint64_t connections = 0; // outgoing calls that pay the connection fee
    std::uint64_t smsParts = 0;    // past the package
    std::uint64_t dataSteps = 0;   // started steps past the package
    friend bool operator==(const MonthCounts&, const MonthCounts&) = default;
};

// The started steps past the package of a month's megabytes.
std::uint64_t dataSteps(const PlanTariff& plan, std::uint64_t megabytes);

// A billing month's cost: Ab_Value + DailyFee × days, then the outgoing day
// and night units, the connections, the incoming day and night units, the
// SMS parts and the data steps, each count times its price once, in the
// calculator's checked extended arithmetic (MathError on an overflow).
Extended monthCost(const PlanTariff& plan, const MonthCounts& counts, std::int64_t days);

} // namespace tariff
