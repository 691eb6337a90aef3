#include "core/audit/audit_causes.h"

#include "core/audit/audit_texts.h"
#include "core/audit/event_prices.h"
#include "core/calc/checked_math.h"

#include <cmath>

namespace tariff {

namespace {

// A package no month uses up.
constexpr std::uint64_t kEndlessPackage = std::uint64_t{1} << 40;
// More parts than a bill's SMS row says, tried up to this many more.
constexpr std::uint64_t kMostExtraParts = 9;

PlanDirection& termsOf(PlanTariff& plan, CallDirection direction) {
    return direction == CallDirection::Outgoing ? plan.outgoing : plan.incoming;
}

// The call priced in `month` (this month as it stood, under the changed
// terms, or a fresh one) under `plan`.
Extended callUnder(const MonthBill& month, const PlanTariff& plan, const BilledCall& call) {
    MonthBill bill = month.under(plan);
    const CallCharge charge =
        bill.addCall(call.direction, call.talkSeconds, call.secondOfDay, call.numberClass);
    return callPrice(plan, call.direction, charge);
}

Extended freshCallUnder(const PlanTariff& plan, const BilledCall& call) {
    MonthBill bill(plan);
    const CallCharge charge =
        bill.addCall(call.direction, call.talkSeconds, call.secondOfDay, call.numberClass);
    return callPrice(plan, call.direction, charge);
}

} // namespace

std::optional<std::string> callCause(const MonthBill& before, const PlanTariff& plan,
                                     const BilledCall& call, const CallCharge& expected,
                                     const ExplainsCharge& explains) {
    const bool outgoing = call.direction == CallDirection::Outgoing;
    const PlanDirection& terms = outgoing ? plan.outgoing : plan.incoming;
    if (expected.free == FreeReason::FreeNumber) {
        PlanTariff charged = plan;
        charged.freeClasses = 0;
        if (explains(callUnder(before, charged, call)))
            return std::string(audit_text::kFreeNumber);
    }
    if (terms.unitSeconds < 60) {
        // The same price per second, in units of a minute.
        PlanTariff byMinutes = plan;
        PlanDirection& changed = termsOf(byMinutes, call.direction);
        const Extended perMinute = div(Extended{60}, terms.unitSeconds);
        changed.unitSeconds = 60;
        changed.dayPrice = mul(terms.dayPrice, perMinute);
        changed.nightPrice = mul(terms.nightPrice, perMinute);
        if (explains(callUnder(before, byMinutes, call)))
            return terms.unitSeconds == 1
                       ? std::string(audit_text::kWholeMinutes)
                       : audit_text::wholeMinutesNotUnit(std::llround(terms.unitSeconds));
    }
    {
        PlanTariff minimum = plan;
        const std::uint32_t tried = terms.minimumSeconds > 0 ? 0 : 60;
        termsOf(minimum, call.direction).minimumSeconds = tried;
        if (explains(callUnder(before, minimum, call)))
            return tried == 0 ? audit_text::minimumLeftOut(terms.minimumSeconds)
                              : audit_text::minimumMadeUp(tried);
    }
    if (outgoing && plan.connectionFee > 0 && expected.connectionFee) {
        PlanTariff noFee = plan;
        noFee.connectionFee = 0;
        if (explains(callUnder(before, noFee, call)))
            return std::string(audit_text::kNoConnectionFee);
    }
    if (expected.free == FreeReason::None) {
        PlanTariff otherTime = plan;
        if (expected.night) {
            otherTime.nightEndMinute = otherTime.nightStartMinute; // no night
        } else {
            otherTime.nightStartMinute = 0; // night all day
            otherTime.nightEndMinute = 24 * 60;
        }
        if (explains(callUnder(before, otherTime, call)))
            return std::string(expected.night ? audit_text::kDayPriceAtNight
                                              : audit_text::kNightPriceByDay);
    }
    if (outgoing && plan.packageMinutes > 0) {
        PlanTariff package = plan;
        if (expected.unitsFromPackage > 0) {
            package.packageMinutes = 0;
            if (explains(freshCallUnder(package, call)))
                return std::string(audit_text::kCallPastPackage);
        }
        if (expected.unitsPriced > 0) {
            package.packageMinutes = kEndlessPackage;
            if (explains(freshCallUnder(package, call)))
                return std::string(audit_text::kCallInPackage);
        }
    }
    return std::nullopt;
}

std::optional<std::string> smsCause(const MonthBill& before, const PlanTariff& plan,
                                    std::uint64_t parts, const SmsCharge& expected,
                                    const ExplainsCharge& explains) {
    if (plan.packageSms > 0) {
        PlanTariff package = plan;
        if (expected.partsFromPackage > 0) {
            package.packageSms = 0;
            MonthBill bill(package);
            if (explains(smsPrice(package, bill.addSms(parts))))
                return std::string(audit_text::kSmsPastPackage);
        }
        if (expected.partsPriced > 0) {
            package.packageSms = kEndlessPackage;
            MonthBill bill(package);
            if (explains(smsPrice(package, bill.addSms(parts))))
                return std::string(audit_text::kSmsInPackage);
        }
    }
    for (std::uint64_t more = parts + 1; more <= parts + kMostExtraParts; ++more) {
        MonthBill bill = before.under(plan);
        if (explains(smsPrice(plan, bill.addSms(more))))
            return audit_text::smsParts(more);
    }
    return std::nullopt;
}

std::optional<std::string> dataCause(const PlanTariff& plan, std::uint64_t thousandthsBefore,
                                     std::uint64_t thousandthsAfter, Extended expected,
                                     const ExplainsCharge& explains) {
    if (plan.packageMegabytes == 0 || plan.dataStepPrice == 0)
        return std::nullopt;
    PlanTariff package = plan;
    package.packageMegabytes = 0;
    if (explains(dataPrice(package, thousandthsBefore, thousandthsAfter)))
        return std::string(audit_text::kDataPastPackage);
    if (expected > 0 && explains(Extended{0}))
        return std::string(audit_text::kDataInPackage);
    return std::nullopt;
}

} // namespace tariff
