#pragma once

#include "core/audit/bill_audit.h"
#include "core/audit/bill_auditor.h"
#include "core/bill/bill_row.h"
#include "core/plan/plan_tariff.h"
#include "core/usage/call_period.h"

#include <string>
#include <vector>

namespace tariff::test {

// A bill's row as a reader gives it: start "2026-09-02 10:00:00" (or a day
// alone), whole seconds, kilobytes or pieces, a charge in kopecks.
inline BillRow billRow(std::uint64_t line, BillKind kind, const std::string& start,
                       std::uint64_t quantity, std::int64_t kopecks, std::uint8_t numberClass = 0,
                       std::string service = {}) {
    BillRow row;
    row.line = line;
    row.kind = kind;
    std::int64_t seconds = static_cast<std::int64_t>(*dayNumber(start.substr(0, 10))) * 86400;
    if (start.size() > 10)
        seconds += std::stoi(start.substr(11, 2)) * 3600 + std::stoi(start.substr(14, 2)) * 60 +
                   std::stoi(start.substr(17, 2));
    row.localStart = seconds;
    const BillUnit unit = kind == BillKind::OutgoingCall || kind == BillKind::IncomingCall
                              ? BillUnit::Seconds
                          : kind == BillKind::Data                           ? BillUnit::Kilobytes
                          : kind == BillKind::Fee || kind == BillKind::Other ? BillUnit::None
                                                                             : BillUnit::Pieces;
    row.quantity = {unit, unit == BillUnit::None ? 0 : quantity * 1000};
    row.charge = BillCharge{kopecks * 100};
    row.numberClass = numberClass;
    row.service = std::move(service);
    return row;
}

inline BillAudit audited(const PlanTariff& plan, const std::vector<BillRow>& rows,
                         unsigned billingDay = 1) {
    BillAuditor auditor("Тест", plan, 1, billingDay);
    for (const BillRow& row : rows)
        auditor.add(row);
    return auditor.finish();
}

} // namespace tariff::test
