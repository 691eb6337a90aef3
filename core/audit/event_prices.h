#pragma once

#include "core/calc/extended.h"
#include "core/plan/month_bill.h"
#include "core/plan/plan_tariff.h"

#include <cstdint>

namespace tariff {

// What one event of a billing month costs under a plan, in the plan's
// currency, as MonthBill counted it; checked extended arithmetic (MathError
// on an overflow).

// The connection fee when it pays one, and its priced units at the day or
// night price of its start.
Extended callPrice(const PlanTariff& plan, CallDirection direction, const CallCharge& charge);
// Its parts past the package at SmsPrice.
Extended smsPrice(const PlanTariff& plan, const SmsCharge& charge);
// A data session: the steps past the package that the month's megabytes
// start with it, beyond those started before it. The month's kilobytes
// (in thousandths) before and after the session; its megabytes are the
// started ones (1 MB = 1024 KB).
Extended dataPrice(const PlanTariff& plan, std::uint64_t thousandthsBefore,
                   std::uint64_t thousandthsAfter);

} // namespace tariff
