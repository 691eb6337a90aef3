#include "core/calc/error.h"
#include "core/plan/month_bill.h"
#include "core/plan/number_classes.h"
#include "core/plan/sms_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

constexpr CallDirection kOut = CallDirection::Outgoing;
constexpr CallDirection kIn = CallDirection::Incoming;
constexpr std::uint32_t kNoon = 12 * 3600;
constexpr std::uint32_t kLateEvening = 23 * 3600;

PlanTariff perMinute() {
    PlanTariff plan;
    plan.outgoing = {.unitSeconds = 60, .dayPrice = 2, .nightPrice = 1};
    plan.incoming = {.unitSeconds = 60, .dayPrice = 0.5L, .nightPrice = 0.25L};
    return plan;
}

struct CallStep {
    CallDirection direction;
    std::uint32_t talk;
    std::uint32_t secondOfDay;
    std::uint8_t numberClass;
    CallCharge charge; // free, night, connection fee, units, from package, priced
};

struct BillCase {
    const char* name;
    PlanTariff plan;
    std::vector<CallStep> calls;
    MonthCounts counts;
};

PlanTariff with(PlanTariff plan, auto change) {
    change(plan);
    return plan;
}

// Every case worked by hand: the units of each call, what the package
// covers, and the month's counts.
TEST(MonthBill, PricesEachCallInOrderAsTheRulesSay) {
    const BillCase cases[] = {
        {"a package of 5 minutes drawn across the call that straddles its end",
         with(perMinute(), [](PlanTariff& p) { p.packageMinutes = 5; }),
         {// 130 s: 3 units, all from the package (2 left)
          {kOut, 130, kNoon, 0, {FreeReason::None, false, true, 3, 3, 0}},
          // 200 s at night: 4 units, 2 from the package, 2 at the night price
          {kOut, 200, kLateEvening, 0, {FreeReason::None, true, true, 4, 2, 2}},
          // the package is spent: 61 s is 2 units at the day price
          {kOut, 61, kNoon, 0, {FreeReason::None, false, true, 2, 0, 2}},
          // incoming calls have no package
          {kIn, 60, kNoon, 0, {FreeReason::None, false, false, 1, 0, 1}}},
         {.outgoingDayUnits = 2, .outgoingNightUnits = 2, .incomingDayUnits = 1, .connections = 3}},
        {"a package's seconds short of a unit cover nothing: 2 minutes at units of 90 s",
         with(perMinute(),
              [](PlanTariff& p) {
                  p.packageMinutes = 2;
                  p.outgoing.unitSeconds = 90;
              }),
         {{kOut, 100, kNoon, 0, {FreeReason::None, false, true, 2, 1, 1}},
          {kOut, 10, kNoon, 0, {FreeReason::None, false, true, 1, 0, 1}}},
         {.outgoingDayUnits = 2, .connections = 2}},
        {"a free number (its class) costs nothing and draws nothing; other numbers do",
         with(perMinute(),
              [](PlanTariff& p) {
                  p.packageMinutes = 1;
                  p.freeClasses = 0b10;
              }),
         {{kOut, 500, kNoon, 1, {FreeReason::FreeNumber, false, false, 0, 0, 0}},
          {kOut, 90, kNoon, 0, {FreeReason::None, false, true, 2, 1, 1}},
          // free numbers are for outgoing calls only
          {kIn, 30, kNoon, 1, {FreeReason::None, false, false, 1, 0, 1}}},
         {.outgoingDayUnits = 1, .incomingDayUnits = 1, .connections = 1}},
        {"60/1 with a grace of 5 s: the grace first, then the first minute whole",
         with(perMinute(),
              [](PlanTariff& p) {
                  p.outgoing = {.unitSeconds = 1,
                                .dayPrice = 0.04L,
                                .nightPrice = 0.03L,
                                .graceSeconds = 5,
                                .minimumSeconds = 60};
              }),
         {{kOut, 5, kNoon, 0, {FreeReason::Grace, false, false, 0, 0, 0}},
          {kOut, 6, kNoon, 0, {FreeReason::None, false, true, 60, 0, 60}},
          {kOut, 61, kLateEvening, 0, {FreeReason::None, true, true, 61, 0, 61}}},
         {.outgoingDayUnits = 60, .outgoingNightUnits = 61, .connections = 2}},
        {"the connection fee is paid also when the package covers the whole call",
         with(perMinute(),
              [](PlanTariff& p) {
                  p.packageMinutes = 100;
                  p.connectionFee = 1;
                  p.outgoing.graceSeconds = 3;
              }),
         {{kOut, 3, kNoon, 0, {FreeReason::Grace, false, false, 0, 0, 0}},
          {kOut, 4, kNoon, 0, {FreeReason::None, false, true, 1, 1, 0}},
          {kOut, 600, kNoon, 0, {FreeReason::None, false, true, 10, 10, 0}}},
         {.connections = 2}},
        {"night by the start: a call from 21:59 into the night is a day call",
         perMinute(),
         {{kOut, 600, 21 * 3600 + 59 * 60, 0, {FreeReason::None, false, true, 10, 0, 10}},
          {kOut, 60, 22 * 3600, 0, {FreeReason::None, true, true, 1, 0, 1}},
          {kOut, 60, 8 * 3600, 0, {FreeReason::None, false, true, 1, 0, 1}}},
         {.outgoingDayUnits = 11, .outgoingNightUnits = 1, .connections = 3}},
    };
    for (const BillCase& c : cases) {
        MonthBill bill(c.plan);
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            const CallStep& step = c.calls[i];
            EXPECT_EQ(bill.addCall(step.direction, step.talk, step.secondOfDay, step.numberClass),
                      step.charge)
                << c.name << ", call " << i + 1;
        }
        EXPECT_EQ(bill.counts(0), c.counts) << c.name;
    }
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A package of one part: what each text leaves to be priced.
TEST(MonthBill, SmsPartsPastThePackageInOrderOfSending) {
    const struct {
        const char* name;
        std::string text;
        SmsCharge charge;
    } cases[] = {
        {"160 Latin letters: one part", repeated("a", 160), {1, 0}},
        {"161 Latin letters: two parts of 153", repeated("a", 161), {1, 1}},
        {"70 Cyrillic letters: one part", repeated("я", 70), {1, 0}},
        {"71 Cyrillic letters: two parts of 67", repeated("я", 71), {1, 1}},
        {"80 braces: 160 septets, one part", repeated("{", 80), {1, 0}},
        {"81 braces: 162 septets, two parts", repeated("{", 81), {1, 1}},
        {"159 letters and a euro sign: 161 septets", repeated("a", 159) + "€", {1, 1}},
    };
    PlanTariff plan = perMinute();
    plan.packageSms = 1;
    plan.smsPrice = 2.5L;
    for (const auto& c : cases) {
        MonthBill bill(plan);
        EXPECT_EQ(bill.addSms(smsParts(c.text)), c.charge) << c.name;
    }

    // Parts 1, 3, 2 against a package of 3: the package is drawn in order.
    plan.packageSms = 3;
    MonthBill bill(plan);
    EXPECT_EQ(bill.addSms(1), (SmsCharge{1, 0}));
    EXPECT_EQ(bill.addSms(3), (SmsCharge{2, 1}));
    EXPECT_EQ(bill.addSms(2), (SmsCharge{0, 2}));
    EXPECT_EQ(bill.counts(0).smsParts, 3u);
    // 100 fee + 3 parts × 2.5, over 30 days
    plan.monthlyFee = 100;
    EXPECT_EQ(bill.cost(30, 0), 107.5L);
}

TEST(MonthBill, DataInStartedStepsPastThePackage) {
    const struct {
        const char* name;
        std::uint64_t package, step, megabytes, steps;
    } cases[] = {
        {"at the package", 15360, 1024, 15360, 0},
        {"one byte's megabyte over", 15360, 1024, 15361, 1},
        {"one step over", 15360, 1024, 16384, 1},
        {"one step and a megabyte over", 15360, 1024, 16385, 2},
        {"no package, steps of 1 MB", 0, 1, 5, 5},
        {"under the package", 20480, 1024, 100, 0},
    };
    for (const auto& c : cases) {
        PlanTariff plan;
        plan.packageMegabytes = c.package;
        plan.dataStepMegabytes = c.step;
        EXPECT_EQ(dataSteps(plan, c.megabytes), c.steps) << c.name;
    }
}

// Ab + DailyFee × days, then each count times its price once.
TEST(MonthBill, AMonthsCostIsTheFeesAndEachCountTimesItsPrice) {
    PlanTariff plan = perMinute();
    plan.monthlyFee = 100;
    plan.dailyFee = 10;
    plan.connectionFee = 0.5L;
    plan.smsPrice = 3;
    plan.packageMegabytes = 1024;
    plan.dataStepMegabytes = 100;
    plan.dataStepPrice = 20;
    const MonthCounts counts{.outgoingDayUnits = 7,
                             .outgoingNightUnits = 4,
                             .incomingDayUnits = 6,
                             .incomingNightUnits = 8,
                             .connections = 5,
                             .smsParts = 2,
                             .dataSteps = 3};
    // 100 + 10×28 + 7×2 + 4×1 + 5×0.5 + 6×0.5 + 8×0.25 + 2×3 + 3×20
    EXPECT_EQ(monthCost(plan, counts, 28), 471.5L);
    EXPECT_EQ(monthCost(plan, MonthCounts{}, 31), 410);
}

TEST(MonthBill, AZeroBillingUnitIsTheCalculatorsError) {
    PlanTariff plan = perMinute();
    plan.incoming.unitSeconds = 0;
    EXPECT_THROW(MonthBill{plan}, MathError);
}

// The numbers are told apart only by which prefix lists they start with.
TEST(NumberClasses, ClassesAreTheSetsOfListsANumberMatches) {
    NumberClasses classes({{"7916"}, {"7916", "7495"}, {}});
    EXPECT_FALSE(classes.empty());
    EXPECT_EQ(classes.classify("+7 903 000 00 00"), 0); // none
    const std::uint8_t both = classes.classify("8 (916) 123-45-67");
    const std::uint8_t second = classes.classify("+7 495 000 00 00");
    EXPECT_NE(both, 0);
    EXPECT_NE(second, 0);
    EXPECT_NE(both, second);
    EXPECT_EQ(classes.classify("79161112233"), both);
    EXPECT_EQ(classes.freeClasses({"7916"}), std::uint64_t{1} << both);
    EXPECT_EQ(classes.freeClasses({"7916", "7495"}),
              (std::uint64_t{1} << both) | (std::uint64_t{1} << second));
    EXPECT_EQ(classes.freeClasses({}), 0u);
    EXPECT_EQ(classes.freeClasses({"7812"}), 0u); // not a list of the run
    EXPECT_TRUE(NumberClasses({{}, {}}).empty());
}

TEST(NumberClasses, MoreClassesThanACallHoldsIsAnError) {
    // Nested prefixes "70", "701", "7012"…: each longer number matches one
    // list more, a class of its own.
    std::vector<std::vector<std::string>> nested;
    std::string prefix = "7";
    for (int i = 0; i < 70; ++i) {
        prefix += std::to_string(i % 10);
        nested.push_back({prefix});
    }
    NumberClasses classes(nested);
    std::string number = "7";
    bool thrown = false;
    for (int i = 0; i < 70 && !thrown; ++i) {
        number += std::to_string(i % 10);
        try {
            classes.classify(number);
        } catch (const Error&) {
            thrown = true;
            EXPECT_EQ(i, 63); // classes 1…63 were given, the 64th is one too many
        }
    }
    EXPECT_TRUE(thrown);
}

} // namespace
} // namespace tariff
