#pragma once

#include "core/audit/bill_audit.h"
#include "core/formats/comparison_formats.h"

#include <string>

namespace tariff {

// An audit of a bill written out; money as texts with two decimals and the
// separator ("4,00"), in the bill's currency. Nothing of a number or a name
// from the bill: lines, kinds, times, quantities and money only.

// "4,00": ten-thousandths rounded to kopecks or cents, half away from zero.
std::string auditMoneyText(AuditMoney money, char decimalSeparator);

// Russian, UTF-8, LF: the tariff, the rows held, each row that differs with
// its cause, the rows not priced, the totals.
void writeAuditText(const BillAudit& audit, char decimalSeparator, const OutputSink& sink);

// RFC 4180: a heading, then one record per row that differs ("row"), per
// row not priced ("notPriced") and the totals ("totals").
void writeAuditCsv(const BillAudit& audit, char decimalSeparator, const OutputSink& sink);

// {"tariff", "rows": [{"line", "kind", "start", "seconds", "kilobytes",
// "charged", "expected", "difference", "cause"}], "notPriced": [{"line",
// "kind", "charged"}], "totals": {"charged", "expected", "difference"}}.
void writeAuditJson(const BillAudit& audit, char decimalSeparator, const OutputSink& sink);

} // namespace tariff
