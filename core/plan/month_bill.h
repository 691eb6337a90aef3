#pragma once

#include "core/calc/extended.h"
#include "core/call_log/call.h"
#include "core/plan/plan_tariff.h"

#include <cstdint>

namespace tariff {

// Why a call costs nothing and draws nothing from the package.
enum class FreeReason : std::uint8_t { None, FreeNumber, Grace };

// What one call of a billing month is charged.
struct CallCharge {
    FreeReason free = FreeReason::None;
    bool night = false;            // priced at the night price (by its start)
    bool connectionFee = false;    // an outgoing call that pays OutConnectionFee
    Extended units = 0;            // billed units, ceil(max(talk, minimum) / Point)
    Extended unitsFromPackage = 0; // of them, covered by the package
    Extended unitsPriced = 0;      // the rest, at the day or night price
    friend bool operator==(const CallCharge&, const CallCharge&) = default;
};

// What one outgoing SMS of a billing month is charged.
struct SmsCharge {
    std::uint64_t partsFromPackage = 0;
    std::uint64_t partsPriced = 0;
    friend bool operator==(const SmsCharge&, const SmsCharge&) = default;
};

// One billing month of one tariff, priced event by event in order: each call
// in order of its start, each SMS in order of sending, as an operator's bill
// lists them. A call's steps: a free number, then the grace interval, then
// the minimum talk rounded up to whole units, the connection fee, and the
// units the package's remaining seconds cover; the rest at the price of the
// call's start. Any billing unit, in checked extended arithmetic (MathError
// for a zero unit, as the cost model).
class MonthBill {
public:
    explicit MonthBill(const PlanTariff& plan);

    CallCharge addCall(CallDirection direction, std::uint32_t talkSeconds,
                       std::uint32_t secondOfDay, std::uint8_t numberClass);
    SmsCharge addSms(std::uint64_t parts);

    // This month so far under other terms: what remains of its packages
    // kept, nothing counted yet; what the next event would be charged if the
    // operator applied those terms (an audit's likely cause).
    MonthBill under(const PlanTariff& other) const;

    // The counts so far, with the data steps of the month's megabytes.
    MonthCounts counts(std::uint64_t megabytes) const;
    // The month's cost: monthCost of those counts over the month's days.
    Extended cost(std::int64_t days, std::uint64_t megabytes) const;

private:
    const PlanTariff& m_plan;
    Extended m_packageSeconds; // what remains of the outgoing package
    std::uint64_t m_packageSms;
    MonthCounts m_counts;
};

} // namespace tariff
