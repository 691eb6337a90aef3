#include "core/audit/audit_texts.h"
#include "core/audit/bill_auditor.h"
#include "tests/audit/audit_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tariff {
namespace {

using test::billRow;
constexpr auto kOut = BillKind::OutgoingCall;
constexpr auto kSms = BillKind::OutgoingSms;

// «60/1» with a package: 330 a month; an outgoing call longer than 3 s pays
// 1.00 and is billed by the second, its first minute whole, from a package
// of 10 minutes, past it 0.04 a second by day and 0.03 at night; 2 SMS
// included, then 2.00 a part; 1 MB of data, then 10.00 a started MB;
// numbers of class 1 free; incoming calls free by the minute.
PlanTariff plan() {
    PlanTariff p;
    p.monthlyFee = 330;
    p.outgoing = {.unitSeconds = 1,
                  .dayPrice = 0.04L,
                  .nightPrice = 0.03L,
                  .graceSeconds = 3,
                  .minimumSeconds = 60};
    p.incoming = {.unitSeconds = 60, .dayPrice = 0, .nightPrice = 0};
    p.packageMinutes = 10;
    p.connectionFee = 1;
    p.freeClasses = 1 << 1;
    p.packageSms = 2;
    p.smsPrice = 2;
    p.packageMegabytes = 1;
    p.dataStepMegabytes = 1;
    p.dataStepPrice = 10;
    return p;
}

// The 10 package minutes used by one call: 1.00 for the connection.
const BillRow kPackageUsed = billRow(1, kOut, "2026-09-02 09:00:00", 600, 100);

struct CauseCase {
    const char* what;
    std::vector<BillRow> rows; // the last one is charged wrongly
    std::int64_t expectedKopecks;
    std::optional<std::string> cause;
};

// One tiny bill per cause: the row that differs, what the tariff says it
// costs (worked by hand) and the way of billing that gives its charge.
TEST(BillAuditor, NamesTheCauseThatExplainsTheChargeExactly) {
    const CauseCase cases[] = {
        // 130 s past the package: 1 + 130 × 0.04; billed as 3 minutes, 1 + 180 × 0.04.
        {"whole minutes",
         {kPackageUsed, billRow(2, kOut, "2026-09-02 10:00:00", 130, 820)},
         620,
         std::string(audit_text::kWholeMinutes)},
        // 30 s past the package: its first minute whole, 1 + 60 × 0.04; billed 1 + 30 × 0.04.
        {"minimum left out",
         {kPackageUsed, billRow(2, kOut, "2026-09-02 10:00:00", 30, 220)},
         340,
         audit_text::minimumLeftOut(60)},
        // 100 s in the package: 1.00 for the connection; billed nothing.
        {"connection fee",
         {billRow(1, kOut, "2026-09-02 10:00:00", 100, 0)},
         100,
         std::string(audit_text::kNoConnectionFee)},
        // 100 s past the package at 23:00: 1 + 100 × 0.03; billed at the day price.
        {"night window",
         {kPackageUsed, billRow(2, kOut, "2026-09-02 23:00:00", 100, 500)},
         400,
         std::string(audit_text::kDayPriceAtNight)},
        // 100 s with the package whole: 1.00; billed as past it, 1 + 100 × 0.04.
        {"package not used up",
         {billRow(1, kOut, "2026-09-02 10:00:00", 100, 500)},
         100,
         std::string(audit_text::kCallPastPackage)},
        // 100 s past the package: 1 + 100 × 0.04; billed as in it.
        {"package used up",
         {kPackageUsed, billRow(2, kOut, "2026-09-02 10:00:00", 100, 100)},
         500,
         std::string(audit_text::kCallInPackage)},
        // A free number: nothing; billed as any call in the package.
        {"free number",
         {billRow(1, kOut, "2026-09-02 10:00:00", 100, 100, 1)},
         0,
         std::string(audit_text::kFreeNumber)},
        // The third SMS, one part past the package: 2.00; billed as two.
        {"more parts",
         {billRow(1, kSms, "2026-09-02 10:00:00", 1, 0),
          billRow(2, kSms, "2026-09-02 10:01:00", 1, 0),
          billRow(3, kSms, "2026-09-02 10:02:00", 1, 400)},
         200,
         audit_text::smsParts(2)},
        // The first SMS, in the package; billed as past it.
        {"SMS in the package",
         {billRow(1, kSms, "2026-09-02 10:00:00", 1, 200)},
         0,
         std::string(audit_text::kSmsPastPackage)},
        // 512 KB of the 1 MB package; billed as a step past it.
        {"data in the package",
         {billRow(1, BillKind::Data, "2026-09-02 10:00:00", 512, 1000)},
         0,
         std::string(audit_text::kDataPastPackage)},
        // 7.77 for 100 s in the package: no way of billing gives it.
        {"no cause", {billRow(1, kOut, "2026-09-02 10:00:00", 100, 777)}, 100, std::nullopt},
    };
    for (const CauseCase& c : cases) {
        const BillAudit audit = test::audited(plan(), c.rows);
        ASSERT_EQ(audit.rows.size(), 1u) << c.what;
        const AuditedRow& row = audit.rows.front();
        EXPECT_EQ(row.line, c.rows.back().line) << c.what;
        EXPECT_EQ(row.expected, c.expectedKopecks * 100) << c.what;
        EXPECT_EQ(row.charged, c.rows.back().charge->scaled) << c.what;
        EXPECT_EQ(row.cause, c.cause) << c.what;
        EXPECT_EQ(audit.pricedRows, c.rows.size()) << c.what;
    }
}

// A bill charged as the tariff says: nothing differs, to half a kopeck.
TEST(BillAuditor, ABillChargedAsTheTariffSaysHasNoDifference) {
    std::vector<BillRow> rows = {
        billRow(1, BillKind::Fee, "2026-09-01", 0, 33000, 0, "Абонентская плата"),
        billRow(2, kOut, "2026-09-02 09:00:00", 590, 100), // 590 of the 600 package seconds
        billRow(3, kOut, "2026-09-02 10:00:00", 70, 340),  // 10 in it, 60 past: 1 + 2.40
        billRow(4, kOut, "2026-09-02 10:30:00", 3, 0),     // within the grace interval
        billRow(5, BillKind::IncomingCall, "2026-09-02 11:00:00", 300, 0),
        billRow(6, kSms, "2026-09-03 10:00:00", 2, 0), // the package's two parts
        billRow(7, kSms, "2026-09-03 11:00:00", 1, 200),
        billRow(8, BillKind::IncomingSms, "2026-09-03 12:00:00", 1, 0),
        billRow(9, BillKind::Data, "2026-09-04 10:00:00", 1000, 0),    // 1000 of 1024 KB
        billRow(10, BillKind::Data, "2026-09-04 11:00:00", 100, 1000), // into the 2nd MB
        billRow(11, BillKind::Data, "2026-09-04 12:00:00", 100, 0),    // still the 2nd
        billRow(12, BillKind::Fee, "2026-09-10", 0, 6000, 0, "Опция «Безлимит на мессенджеры»"),
        billRow(13, BillKind::Other, "2026-09-11 10:00:00", 0, 1500, 0, "Роуминг"),
        billRow(14, kOut, "2026-09-30 23:59:00", 100, 400), // 1 + 100 × 0.03 at night
    };
    rows[13].charge = BillCharge{40049}; // 4,0049: within half a kopeck
    const BillAudit audit = test::audited(plan(), rows);
    EXPECT_TRUE(audit.rows.empty());
    EXPECT_EQ(audit.pricedRows, 12u);
    EXPECT_EQ(audit.charged, 33000 * 100 + 100 * 100 + 340 * 100 + 200 * 100 + 1000 * 100 + 40049);
    EXPECT_EQ(audit.difference(), 49);
    ASSERT_EQ(audit.notPriced.size(), 2u);
    EXPECT_EQ(audit.notPriced[0].line, 12u);
    EXPECT_EQ(audit.notPriced[1].kind, BillKind::Other);
    EXPECT_EQ(audit.notPricedCharged, 7500 * 100);
    EXPECT_FALSE(audit.partialFirstMonth);
    EXPECT_FALSE(audit.partialLastMonth);
}

// The tariff's fee: once a billing month; a second one differs. A month
// the bill covers in part keeps the fee it charges, its packages whole.
TEST(BillAuditor, TheFeeOnceAMonthAndAPartMonthAsCharged) {
    const BillAudit twice = test::audited(
        plan(), {billRow(1, BillKind::Fee, "2026-09-01", 0, 33000, 0, "Абонентская плата"),
                 billRow(2, BillKind::Fee, "2026-09-20", 0, 33000, 0, "Абонентская плата"),
                 billRow(3, kSms, "2026-09-30 10:00:00", 1, 0)});
    ASSERT_EQ(twice.rows.size(), 1u);
    EXPECT_EQ(twice.rows[0].line, 2u);
    EXPECT_EQ(twice.rows[0].expected, 0);
    EXPECT_EQ(twice.rows[0].cause, std::nullopt);

    // From the 15th, billing day 1: September in part, its fee as charged.
    const BillAudit part = test::audited(
        plan(), {billRow(1, BillKind::Fee, "2026-09-15", 0, 16500, 0, "Абонентская плата"),
                 billRow(2, kSms, "2026-09-15 10:00:00", 1, 0),
                 billRow(3, kSms, "2026-09-20 10:00:00", 1, 0),
                 billRow(4, kSms, "2026-09-30 10:00:00", 1, 200)});
    EXPECT_TRUE(part.rows.empty());
    EXPECT_TRUE(part.partialFirstMonth);
    EXPECT_FALSE(part.partialLastMonth);
    EXPECT_EQ(part.expected, 16500 * 100 + 200 * 100);

    // Billing day 15: the same rows make one whole month's start.
    const BillAudit fromDay =
        test::audited(plan(),
                      {billRow(1, BillKind::Fee, "2026-09-15", 0, 33000, 0, "Абонентская плата"),
                       billRow(2, BillKind::Fee, "2026-10-15", 0, 33000, 0, "Абонентская плата"),
                       billRow(3, kSms, "2026-10-14 10:00:00", 1, 0)},
                      15);
    EXPECT_TRUE(fromDay.rows.empty());
    EXPECT_TRUE(fromDay.partialLastMonth); // the month from 15 October
}

} // namespace
} // namespace tariff
