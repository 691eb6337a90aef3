#include "core/audit/bill_auditor.h"

#include "core/audit/audit_causes.h"
#include "core/audit/event_prices.h"
#include "core/bill/bill_words.h"
#include "core/calc/checked_math.h"
#include "core/plan/billing_months.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tariff {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

std::int32_t dayOf(std::int64_t localStart) {
    const std::int64_t day = localStart / kSecondsPerDay;
    return static_cast<std::int32_t>(localStart % kSecondsPerDay < 0 ? day - 1 : day);
}

std::uint32_t secondOfDay(std::int64_t localStart) {
    const std::int64_t second = localStart % kSecondsPerDay;
    return static_cast<std::uint32_t>(second < 0 ? second + kSecondsPerDay : second);
}

// Whole seconds, kilobytes or pieces, a started one whole; at most what a
// call's talk holds.
std::uint32_t wholeSeconds(const BillQuantity& quantity) {
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(quantity.whole(), std::numeric_limits<std::uint32_t>::max()));
}

AuditedRow auditedRow(const BillRow& row, AuditMoney charged, AuditMoney expected) {
    AuditedRow audited;
    audited.line = row.line;
    audited.page = row.page;
    audited.kind = row.kind;
    audited.localStart = row.localStart;
    audited.charged = charged;
    audited.expected = expected;
    return audited;
}

} // namespace

BillAuditor::BillAuditor(std::string tariffName, const PlanTariff& plan, Extended toBillCurrency,
                         unsigned billingDay)
    : m_plan(plan), m_toBillCurrency(toBillCurrency), m_billingDay(billingDay) {
    m_audit.tariff = std::move(tariffName);
    // A zero billing unit fails before any row, as the other pricings do.
    MonthBill check(m_plan);
}

BillAuditor::Month& BillAuditor::monthOf(std::int32_t day) {
    const BillingMonth month = billingMonthOf(day, m_billingDay);
    return m_months.try_emplace(month.first, m_plan).first->second;
}

AuditMoney BillAuditor::money(Extended amount) const {
    const Extended scaled = mul(mul(amount, m_toBillCurrency), Extended{BillCharge::kScale});
    return static_cast<AuditMoney>(std::llround(scaled));
}

void BillAuditor::priced(const BillRow& row, AuditMoney charged, AuditMoney expected,
                         const FindCause& findCause) {
    ++m_audit.pricedRows;
    m_audit.charged += charged;
    m_audit.expected += expected;
    if (!chargesDiffer(charged, expected))
        return;
    AuditedRow audited = auditedRow(row, charged, expected);
    // Only a row that differs is priced again, each way tried.
    if (findCause)
        audited.cause =
            findCause([&](Extended amount) { return !chargesDiffer(charged, money(amount)); });
    if (row.quantity.unit == BillUnit::Seconds)
        audited.seconds = row.quantity.whole();
    if (row.quantity.unit == BillUnit::Kilobytes)
        audited.kilobytes = row.quantity.whole();
    m_audit.rows.push_back(std::move(audited));
}

void BillAuditor::notPriced(const BillRow& row, AuditMoney charged) {
    m_audit.notPriced.push_back(
        {.line = row.line, .page = row.page, .kind = row.kind, .charged = charged});
    m_audit.notPricedCharged += charged;
}

void BillAuditor::add(const BillRow& row) {
    const AuditMoney charged = row.charge ? row.charge->scaled : 0;
    if (!row.localStart) {
        notPriced(row, charged);
        return;
    }
    const std::int32_t day = dayOf(*row.localStart);
    m_audit.firstDay = std::min(m_audit.firstDay.value_or(day), day);
    m_audit.lastDay = std::max(m_audit.lastDay.value_or(day), day);
    switch (row.kind) {
    case BillKind::OutgoingCall:
    case BillKind::IncomingCall:
        if (row.quantity.unit == BillUnit::Seconds)
            return addCall(row, charged, day);
        break;
    case BillKind::OutgoingSms:
    case BillKind::IncomingSms:
        if (row.quantity.unit == BillUnit::Pieces || row.quantity.unit == BillUnit::None)
            return addSms(row, charged, day);
        break;
    case BillKind::Data:
        if (row.quantity.unit == BillUnit::Kilobytes)
            return addData(row, charged, day);
        break;
    case BillKind::Fee:
        if (isSubscriptionFee(row.service))
            return addFee(row, charged, day);
        break;
    case BillKind::Mms: // counted, not priced
    case BillKind::Other:
        break;
    }
    notPriced(row, charged);
}

void BillAuditor::addCall(const BillRow& row, AuditMoney charged, std::int32_t day) {
    const BilledCall call{.direction = row.kind == BillKind::OutgoingCall ? CallDirection::Outgoing
                                                                          : CallDirection::Incoming,
                          .talkSeconds = wholeSeconds(row.quantity),
                          .secondOfDay = secondOfDay(*row.localStart),
                          .numberClass = row.numberClass};
    Month& month = monthOf(day);
    const MonthBill before = month.bill.under(m_plan);
    const CallCharge charge =
        month.bill.addCall(call.direction, call.talkSeconds, call.secondOfDay, call.numberClass);
    const AuditMoney expected = money(callPrice(m_plan, call.direction, charge));
    priced(row, charged, expected, [&](const ExplainsCharge& explains) {
        return callCause(before, m_plan, call, charge, explains);
    });
}

void BillAuditor::addSms(const BillRow& row, AuditMoney charged, std::int32_t day) {
    if (row.kind == BillKind::IncomingSms) {
        priced(row, charged, 0, {}); // incoming SMS are free
        return;
    }
    const std::uint64_t parts = std::max<std::uint64_t>(1, row.quantity.whole());
    Month& month = monthOf(day);
    const MonthBill before = month.bill.under(m_plan);
    const SmsCharge charge = month.bill.addSms(parts);
    const AuditMoney expected = money(smsPrice(m_plan, charge));
    priced(row, charged, expected, [&](const ExplainsCharge& explains) {
        return smsCause(before, m_plan, parts, charge, explains);
    });
}

void BillAuditor::addData(const BillRow& row, AuditMoney charged, std::int32_t day) {
    Month& month = monthOf(day);
    const std::uint64_t before = month.dataThousandths;
    month.dataThousandths += row.quantity.thousandths;
    const Extended price = dataPrice(m_plan, before, month.dataThousandths);
    const AuditMoney expected = money(price);
    const std::uint64_t after = month.dataThousandths;
    priced(row, charged, expected, [&](const ExplainsCharge& explains) {
        return dataCause(m_plan, before, after, price, explains);
    });
}

void BillAuditor::addFee(const BillRow& row, AuditMoney charged, std::int32_t day) {
    // With a daily fee, one row a day; the monthly fee with the month's
    // first. Without one, the month's fee once.
    Month& month = monthOf(day);
    Extended fee = m_plan.dailyFee;
    if (month.fees++ == 0)
        fee = tariff::add(fee, m_plan.monthlyFee);
    const BillingMonth days = billingMonthOf(day, m_billingDay);
    m_fees.push_back({.row = auditedRow(row, charged, money(fee)),
                      .monthFirst = days.first,
                      .monthLast = days.last});
}

BillAudit BillAuditor::finish() {
    if (m_audit.firstDay) {
        m_audit.partialFirstMonth =
            billingMonthOf(*m_audit.firstDay, m_billingDay).first < *m_audit.firstDay;
        m_audit.partialLastMonth =
            billingMonthOf(*m_audit.lastDay, m_billingDay).last > *m_audit.lastDay;
    }
    for (FeeRow& fee : m_fees) {
        // A month the bill covers only in part: its fee as the bill charges
        // it (an operator charges a part month's fee by its own rules).
        const bool partial = fee.monthFirst < *m_audit.firstDay || fee.monthLast > *m_audit.lastDay;
        AuditedRow& row = fee.row;
        if (partial)
            row.expected = row.charged;
        ++m_audit.pricedRows;
        m_audit.charged += row.charged;
        m_audit.expected += row.expected;
        if (chargesDiffer(row.charged, row.expected))
            m_audit.rows.push_back(std::move(row));
    }
    std::stable_sort(m_audit.rows.begin(), m_audit.rows.end(),
                     [](const AuditedRow& a, const AuditedRow& b) {
                         return std::pair(a.page, a.line) < std::pair(b.page, b.line);
                     });
    return std::move(m_audit);
}

} // namespace tariff
