#include "core/audit/bill_audit.h"
#include "core/formats/audit_formats.h"

#include <gtest/gtest.h>

namespace tariff {
namespace {

// Ten-thousandths to kopecks, half away from zero, with either separator;
// a difference is told by more than half a kopeck.
TEST(AuditFormats, MoneyToTwoDecimalsAndHalfAKopeck) {
    const struct {
        AuditMoney money;
        char separator;
        const char* text;
    } cases[] = {
        {0, ',', "0,00"},     {40000, ',', "4,00"}, {12345678, '.', "1234.57"},
        {12345, ',', "1,23"}, {12350, ',', "1,24"}, {-12350, ',', "-1,24"},
        {-49, ',', "0,00"},   {-50, '.', "-0.01"},  {-200000, ',', "-20,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(auditMoneyText(c.money, c.separator), c.text) << c.money;
    EXPECT_FALSE(chargesDiffer(40050, 40000));
    EXPECT_TRUE(chargesDiffer(40051, 40000));
    EXPECT_FALSE(chargesDiffer(39950, 40000));
    EXPECT_TRUE(chargesDiffer(39949, 40000));
}

} // namespace
} // namespace tariff
