#pragma once

#include "core/calc/extended.h"
#include "core/call_log/call.h"
#include "core/plan/month_bill.h"
#include "core/plan/plan_tariff.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tariff {

// Whether a pricing (in the plan's currency) gives exactly the charge the
// bill holds, to half a kopeck or cent.
using ExplainsCharge = std::function<bool(Extended amount)>;

// The likely cause of a row's wrong charge: the first way of billing it
// that gives the bill's charge exactly, each the tariff's terms with one
// thing changed, applied to its billing month as it stood before the row
// (`before`). Nothing when none explains it. Russian texts.

struct BilledCall {
    CallDirection direction = CallDirection::Outgoing;
    std::uint32_t talkSeconds = 0;
    std::uint32_t secondOfDay = 0;
    std::uint8_t numberClass = 0;
};

// Billed by whole minutes where the tariff bills by a shorter unit; the
// minimum talk left out or made up; the connection fee left out; the price
// of the other time of day; the package taken as used up or not yet; a free
// number charged.
std::optional<std::string> callCause(const MonthBill& before, const PlanTariff& plan,
                                     const BilledCall& call, const CallCharge& expected,
                                     const ExplainsCharge& explains);

// The package taken as used up or not yet; the SMS counted as more parts.
std::optional<std::string> smsCause(const MonthBill& before, const PlanTariff& plan,
                                    std::uint64_t parts, const SmsCharge& expected,
                                    const ExplainsCharge& explains);

// The package taken as used up or not yet.
std::optional<std::string> dataCause(const PlanTariff& plan, std::uint64_t thousandthsBefore,
                                     std::uint64_t thousandthsAfter, Extended expected,
                                     const ExplainsCharge& explains);

} // namespace tariff
