#pragma once

#include "core/bill/bill_reading.h"
#include "core/bill/bill_row.h"
#include "core/call_log/call.h"
#include "core/plan/billing_months.h"
#include "core/usage/call_period.h"
#include "core/usage/sms_log.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tariff {

class CallZone;

// A data session of a bill: its local day and its kilobytes, exact
// (thousandths, as BillQuantity).
struct BillData {
    DayNumber day = 0;
    std::uint64_t thousandths = 0;
};

// What the bills given to the usage held, as its summary shows it: never a
// number or a name, the services of fees and other rows aside.
struct BillCounts {
    std::array<std::uint64_t, kBillKindCount> rows{}; // read, by kind
    std::uint64_t unreadable = 0;
    // Left out: calls without talk, rows without a date, MMS (counted, not
    // priced), the fees and options (not priced), other services.
    std::uint64_t zeroLengthCalls = 0;
    std::uint64_t withoutStart = 0;
    std::vector<BillSummary::Named> fees; // by the bill's words
    std::vector<BillSummary::Named> otherServices;
    std::uint64_t unnamed = 0; // rows of names past BillSummary::kMostNames
    // The bills' local days, from the first row's to the last's.
    std::optional<CallPeriod> days;
    std::uint64_t dataThousandths = 0; // of kilobytes, all data sessions
    // The calls and messages of the call logs and SMS backups on those
    // days, left out: the bill's own rows count instead.
    std::uint64_t logCallsReplaced = 0;
    std::uint64_t logMessagesReplaced = 0;
    std::uint64_t count(BillKind kind) const { return rows[static_cast<std::size_t>(kind)]; }
};

// What the bills give the usage: calls with the operator's billed
// durations, SMS one part per piece, data sessions by day.
struct BillUsage {
    std::vector<Call> calls;
    std::vector<Sms> messages;
    std::vector<BillData> data;
    BillCounts counts;
};

// Takes one row of a bill as it is read: its local start placed in the
// zone (a wall-clock time a clock change repeats is its earlier reading).
void addBillRow(BillUsage& usage, const BillRow& row, const CallZone& zone);
// Takes what reading the bill counted beside its rows.
void addBillSummary(BillUsage& usage, const BillSummary& summary);

// Takes out of a log's calls or messages those whose local day lies on the
// bills' days; how many there were.
std::uint64_t leaveOutBillDays(std::vector<Call>& calls, const CallPeriod& days,
                               const CallZone& zone);
std::uint64_t leaveOutBillDays(std::vector<Sms>& messages, const CallPeriod& days,
                               const CallZone& zone);

// The megabytes of each billing month: the bills' data of the month (the
// started megabytes of its kilobytes, 1 MB = 1024 KB) for a month the bills'
// days reach into, else `otherwise`.
std::vector<std::uint64_t> monthMegabytes(std::span<const BillingMonth> months,
                                          std::span<const BillData> data,
                                          const std::optional<CallPeriod>& billDays,
                                          std::uint64_t otherwise);

} // namespace tariff
