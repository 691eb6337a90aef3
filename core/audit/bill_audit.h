#pragma once

#include "core/bill/bill_row.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tariff {

// Money of an audit, exact in ten-thousandths of the bill's currency, as a
// bill writes its charges (BillCharge::kScale).
using AuditMoney = std::int64_t;

// A row whose charge differs from what the tariff says by more than half a
// kopeck or cent.
struct AuditedRow {
    std::uint64_t line = 0;
    std::uint32_t page = 0;
    BillKind kind = BillKind::Other;
    std::optional<std::int64_t> localStart; // as BillRow
    std::optional<std::uint64_t> seconds;   // a call's billed duration
    std::optional<std::uint64_t> kilobytes; // a data session's volume, started ones whole
    AuditMoney charged = 0;
    AuditMoney expected = 0;
    // The likely cause, when one explains the charge exactly (Russian).
    std::optional<std::string> cause;

    AuditMoney difference() const { return charged - expected; }
};

// A row the tariff does not price: roaming, other services, an option or a
// fee the tariff does not name, an MMS.
struct UnpricedRow {
    std::uint64_t line = 0;
    std::uint32_t page = 0;
    BillKind kind = BillKind::Other;
    AuditMoney charged = 0;
};

// A bill held against one tariff.
struct BillAudit {
    std::string tariff;
    std::vector<AuditedRow> rows; // only those that differ, in the bill's order
    std::vector<UnpricedRow> notPriced;
    std::uint64_t pricedRows = 0;
    // Of the priced rows (all of them, not only those that differ).
    AuditMoney charged = 0;
    AuditMoney expected = 0;
    AuditMoney notPricedCharged = 0;
    // The bill's first and last day, and whether its first or last billing
    // month is covered only in part (their fee taken as the bill charges it).
    std::optional<std::int32_t> firstDay;
    std::optional<std::int32_t> lastDay;
    bool partialFirstMonth = false;
    bool partialLastMonth = false;

    AuditMoney difference() const { return charged - expected; }
};

// Whether a charge differs from the expected one: by more than half a
// kopeck or cent.
inline bool chargesDiffer(AuditMoney charged, AuditMoney expected) {
    const AuditMoney difference = charged > expected ? charged - expected : expected - charged;
    return difference * 2 > BillCharge::kScale / 100;
}

} // namespace tariff
