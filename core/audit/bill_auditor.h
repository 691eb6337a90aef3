#pragma once

#include "core/audit/audit_causes.h"
#include "core/audit/bill_audit.h"
#include "core/bill/bill_row.h"
#include "core/calc/extended.h"
#include "core/plan/month_bill.h"
#include "core/plan/plan_tariff.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tariff {

// Holds a bill's rows, as they are read, against one tariff's terms: each
// call, SMS and data session priced in the bill's order within its billing
// month, the packages drawn as the operator draws them, and its charge
// compared with the expected one; the rows the tariff cannot price listed
// apart. A billing month the bill covers only in part is audited row by row
// with its packages whole; its fee is taken as the bill charges it.
class BillAuditor {
public:
    // plan: the tariff's terms in its own currency; toBillCurrency: what
    // one unit of it is in the bill's currency (1 when they are the same).
    BillAuditor(std::string tariffName, const PlanTariff& plan, Extended toBillCurrency,
                unsigned billingDay);
    BillAuditor(const BillAuditor&) = delete;
    BillAuditor& operator=(const BillAuditor&) = delete;

    // Throws MathError when the tariff's arithmetic overflows.
    void add(const BillRow& row);
    BillAudit finish();

private:
    struct Month {
        explicit Month(const PlanTariff& plan) : bill(plan) {}
        MonthBill bill;
        std::uint64_t dataThousandths = 0; // kilobytes so far
        std::uint64_t fees = 0;            // the tariff's fee rows so far
    };
    // A fee row waits for the end: whether its month is covered only in
    // part is known once every row is read.
    struct FeeRow {
        AuditedRow row;
        std::int32_t monthFirst = 0;
        std::int32_t monthLast = 0;
    };

    // The likely cause of a row that differs, told which pricing gives its
    // charge.
    using FindCause = std::function<std::optional<std::string>(const ExplainsCharge&)>;

    Month& monthOf(std::int32_t day);
    AuditMoney money(Extended amount) const;
    void priced(const BillRow& row, AuditMoney charged, AuditMoney expected,
                const FindCause& findCause);
    void notPriced(const BillRow& row, AuditMoney charged);
    void addCall(const BillRow& row, AuditMoney charged, std::int32_t day);
    void addSms(const BillRow& row, AuditMoney charged, std::int32_t day);
    void addData(const BillRow& row, AuditMoney charged, std::int32_t day);
    void addFee(const BillRow& row, AuditMoney charged, std::int32_t day);

    PlanTariff m_plan;
    Extended m_toBillCurrency;
    unsigned m_billingDay;
    std::map<std::int32_t, Month> m_months; // by their first day
    std::vector<FeeRow> m_fees;
    BillAudit m_audit;
};

} // namespace tariff
