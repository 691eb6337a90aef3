#include "core/call_log/call_log.h"
#include "core/plan/number_classes.h"
#include "core/usage/call_zone.h"
#include "core/usage/monthly_pricing.h"
#include "core/usage/monthly_verdict.h"
#include "core/usage/tariff_plan_terms.h"
#include "core/usage/usage_report.h"

#include "tests/support/named_terms.h"
#include "tests/usage/moscow_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

using test::moscow;
using test::tariffOf;

constexpr CallDirection kOut = CallDirection::Outgoing;

const CallZone& moscowZone() {
    return callZone(std::string("Europe/Moscow"), nullptr);
}

UsageReport reportOf(const std::vector<Call>& calls, const std::vector<NamedTariff>& tariffs,
                     std::optional<DayNumber> from, std::optional<DayNumber> to,
                     std::optional<unsigned> billingDay = std::nullopt,
                     const std::vector<Sms>* messages = nullptr) {
    UsageLogs logs;
    logs.calls = calls;
    logs.messages = messages;
    logs.from = from;
    logs.to = to;
    logs.billingDay = billingDay;
    return usageReport(logs, moscowZone(), tariffs);
}

DayNumber day(const char* text) {
    return *dayNumber(text);
}

// A plan in rubles: 10 rubles a day, 10 outgoing minutes, then 1 ruble a
// minute; its month starts on the 28th.
NamedTariff dailyPlan() {
    return tariffOf("Пакет", {{"Curs", 100},
                              {"OutPoint", 60},
                              {"OutDay", 1},
                              {"OutNight", 1},
                              {"InPoint", 60},
                              {"Currency", kRub},
                              {"DailyFee", 10},
                              {"OutPackageMinutes", 10},
                              {"BillingDay", 28}});
}

// A tariff without plan terms in dollars: 1 a month and 0.25 a minute, day
// or night.
NamedTariff perMinute() {
    return tariffOf("Поминутный", {{"Curs", 100},
                                   {"Ab", 1},
                                   {"OutPoint", 60},
                                   {"OutDay", 0.25L},
                                   {"OutNight", 0.25L},
                                   {"InPoint", 60}});
}

// The months from the 28th across February: 31 days, then 28; the package
// is new on 28 February at 00:00.
TEST(BillingMonthsReplay, TheTwentyEighthAcrossFebruary) {
    const std::vector<Call> calls{
        {moscow(2027, 2, 27, 23, 50), 600, kOut}, // 10 units: the whole package
        {moscow(2027, 2, 27, 23, 59), 120, kOut}, // 2 units past it
        {moscow(2027, 2, 28, 0, 0), 120, kOut},   // the next month's package
    };
    const UsageReport report =
        reportOf(calls, {dailyPlan(), perMinute()}, day("2027-01-28"), day("2027-03-27"));
    ASSERT_EQ(report.billingDay, 28u);
    ASSERT_EQ(report.billingMonths,
              (std::vector<BillingMonth>{{day("2027-01-28"), day("2027-02-27")},
                                         {day("2027-02-28"), day("2027-03-27")}}));
    const PricedTariff& plan = report.tariffs[0];
    const PricedTariff& plain = report.tariffs[1];
    ASSERT_FALSE(plan.error);
    ASSERT_EQ(plan.months.size(), 2u);
    // 10 × 31 + 2, 10 × 28; their mean
    EXPECT_EQ(plan.months[0].rubles, 312);
    EXPECT_EQ(plan.months[1].rubles, 280);
    EXPECT_EQ(plan.replay(Currency::rub), 296);
    // Dollars = rubles / rate.
    EXPECT_NEAR(plan.months[0].dollars.value(), 3.12L, 1e-9L);
    EXPECT_NEAR(plan.replay(Currency::usd), 2.96L, 1e-9L);
    // 1 + 12 × 0.25, 1 + 2 × 0.25 dollars; rubles = dollars × rate.
    ASSERT_EQ(plain.months.size(), 2u);
    EXPECT_EQ(plain.months[0].dollars.value(), 4);
    EXPECT_EQ(plain.months[1].dollars.value(), 1.5L);
    EXPECT_EQ(plain.months[1].rubles, 150);
    EXPECT_EQ(plain.replay(Currency::usd), 2.75L);
    EXPECT_EQ(plain.replay(Currency::rub), 275);
    EXPECT_EQ(report.otherBillingDays, std::vector<std::string>{});

    // The cheapest by the mean is the cheapest of one month of two; against
    // the plan it saves 12 × (312 − 400) to 12 × (280 − 150) a year.
    EXPECT_EQ(cheapestInMonth(report.tariffs, 0, Currency::rub), 0u);
    EXPECT_EQ(cheapestInMonth(report.tariffs, 1, Currency::rub), 1u);
    const std::optional<MonthsWon> won = cheapestInMonths(report.tariffs, Currency::rub);
    ASSERT_TRUE(won);
    EXPECT_EQ(won->tariff, 1u);
    EXPECT_EQ(won->months, 1u);
    EXPECT_EQ(won->of, 2u);
    const std::optional<SavingRange> saving = yearlySaving(report.tariffs, Currency::rub);
    ASSERT_TRUE(saving);
    EXPECT_EQ(saving->least, -1056);
    EXPECT_EQ(saving->most, 1560);
}

TEST(BillingMonthsReplay, PeriodsWithOneTwoAndNoWholeMonth) {
    const NamedTariff plan = tariffOf(
        "Дневной",
        {{"Curs", 100}, {"OutPoint", 60}, {"InPoint", 60}, {"Currency", kRub}, {"DailyFee", 10}});
    const std::vector<Call> calls{{moscow(2026, 9, 20, 12, 0), 60, kOut}};
    const struct {
        const char* name;
        const char* from;
        const char* to;
        std::optional<unsigned> billingDay;
        std::vector<Extended> rubles; // each month's; none: the error
    } cases[] = {
        {"September", "2026-09-01", "2026-09-30", std::nullopt, {300}},
        {"September and October", "2026-09-01", "2026-10-31", std::nullopt, {300, 310}},
        {"a month and a half", "2026-09-01", "2026-10-15", std::nullopt, {300}},
        {"no whole month from the 1st", "2026-09-15", "2026-10-14", std::nullopt, {}},
        {"one from the 15th", "2026-09-15", "2026-10-14", 15, {300}},
        {"no whole month, one day short", "2026-09-15", "2026-10-13", 15, {}},
    };
    for (const auto& c : cases) {
        const UsageReport report =
            reportOf(calls, {plan, perMinute()}, day(c.from), day(c.to), c.billingDay);
        const PricedTariff& priced = report.tariffs[0];
        ASSERT_EQ(report.billingMonths.size(), c.rubles.size()) << c.name;
        if (c.rubles.empty()) {
            // The plan takes no part; the other is priced on the period.
            EXPECT_EQ(priced.error, std::string(kNoWholeBillingMonth)) << c.name;
            EXPECT_TRUE(report.tariffs[1].months.empty()) << c.name;
            EXPECT_FALSE(report.tariffs[1].error) << c.name;
            EXPECT_EQ(cheapestTariff(report.tariffs, Currency::rub), 1u) << c.name;
            EXPECT_FALSE(cheapestInMonths(report.tariffs, Currency::rub)) << c.name;
            continue;
        }
        ASSERT_FALSE(priced.error) << c.name;
        ASSERT_EQ(priced.months.size(), c.rubles.size()) << c.name;
        for (std::size_t m = 0; m < c.rubles.size(); ++m)
            EXPECT_EQ(priced.months[m].rubles, c.rubles[m]) << c.name << ", month " << m;
    }
}

// Without --billing-day the first tariff's BillingDay is every tariff's;
// one whose own day differs is named.
TEST(BillingMonthsReplay, TheBillingDayIsSharedAndADifferentOneNamed) {
    const NamedTariff fifth =
        tariffOf("Пятое", {{"OutPoint", 60}, {"InPoint", 60}, {"BillingDay", 5}});
    const NamedTariff tenth =
        tariffOf("Десятое", {{"OutPoint", 60}, {"InPoint", 60}, {"BillingDay", 10}});
    const NamedTariff plain = perMinute();
    const std::vector<NamedTariff> tariffs{plain, fifth, tenth};
    EXPECT_EQ(sharedBillingDay(std::nullopt, tariffs), 5u);
    EXPECT_EQ(sharedBillingDay(20, tariffs), 20u);
    EXPECT_EQ(sharedBillingDay(std::nullopt, std::vector{plain}), 1u);
    EXPECT_EQ(otherBillingDays(5, tariffs), std::vector<std::string>{"Десятое"});
    EXPECT_EQ(otherBillingDays(20, tariffs), (std::vector<std::string>{"Пятое", "Десятое"}));
    EXPECT_TRUE(hasPlanTerms(fifth));
    EXPECT_FALSE(hasPlanTerms(plain));
    // A currency alone is no plan term.
    EXPECT_FALSE(hasPlanTerms(tariffOf("Рубли", {{"Currency", kRub}})));
}

// The period covers the SMS as well: a log of September's calls and an SMS
// backup reaching into October give two whole months; the SMS parts past
// the package are priced in their month.
TEST(BillingMonthsReplay, ThePeriodCoversTheSmsAndTheirPartsArePriced) {
    const NamedTariff plan = tariffOf("SMS", {{"Curs", 100},
                                              {"OutPoint", 60},
                                              {"InPoint", 60},
                                              {"Currency", kRub},
                                              {"Ab", 100},
                                              {"PackageSms", 1},
                                              {"SmsPrice", 2}});
    const std::vector<Call> calls{{moscow(2026, 9, 1, 12, 0), 60, kOut},
                                  {moscow(2026, 9, 30, 12, 0), 60, kOut}};
    const auto sms = [](std::int64_t start, std::uint32_t parts, SmsDirection direction,
                        bool mms = false) {
        return Sms{start, parts, direction, mms};
    };
    const std::vector<Sms> messages{
        sms(moscow(2026, 10, 1, 9, 0), 1, SmsDirection::Sent),
        sms(moscow(2026, 10, 2, 9, 0), 2, SmsDirection::Sent),
        sms(moscow(2026, 10, 3, 9, 0), 0, SmsDirection::Received),
        sms(moscow(2026, 10, 4, 9, 0), 0, SmsDirection::Sent, true), // an MMS: not priced
        sms(moscow(2026, 10, 31, 22, 0), 0, SmsDirection::Received),
    };
    const UsageReport report =
        reportOf(calls, {plan}, std::nullopt, std::nullopt, std::nullopt, &messages);
    EXPECT_EQ(dayText(report.period.first), "2026-09-01");
    EXPECT_EQ(dayText(report.period.last), "2026-10-31");
    ASSERT_EQ(report.tariffs[0].months.size(), 2u);
    EXPECT_EQ(report.tariffs[0].months[0].rubles, 100);
    EXPECT_EQ(report.tariffs[0].months[1].rubles, 104); // parts 1 + 2, one in the package
    ASSERT_TRUE(report.sms);
    EXPECT_EQ(report.sms->parts, 3u);

    // Without plan terms the period is the calls', as before.
    const UsageReport plain =
        reportOf(calls, {perMinute()}, std::nullopt, std::nullopt, std::nullopt, &messages);
    EXPECT_EQ(dayText(plain.period.last), "2026-09-30");
    EXPECT_FALSE(plain.billingDay);
    EXPECT_TRUE(plain.tariffs[0].months.empty());
}

// The number is classified as the log is read, by its digits (8 → 7), and
// a call to a free number is free for the tariff whose list it matches.
TEST(BillingMonthsReplay, FreeNumbersAreToldAsTheLogIsRead) {
    NamedTariff free = tariffOf(
        "Свои",
        {{"Curs", 100}, {"OutPoint", 60}, {"OutDay", 1}, {"InPoint", 60}, {"Currency", kRub}});
    tariffTerm("FreeNumbers").setPrefixesIn(free.terms, {"7916"});
    NamedTariff other = free;
    other.name = "Чужие";
    tariffTerm("FreeNumbers").setPrefixesIn(other.terms, {"7903"});
    const std::vector<NamedTariff> tariffs{free, other};
    NumberClasses classes(freeNumberLists(tariffs));
    CallLogOptions options;
    options.zone = &moscowZone();
    options.numberClasses = &classes;
    const auto entry = [](const char* number, std::int64_t start, int seconds) {
        return "<call number=\"" + std::string(number) + "\" duration=\"" +
               std::to_string(seconds) + "\" date=\"" + std::to_string(start * 1000) +
               "\" type=\"2\" />";
    };
    const std::string xml = "<calls>" + entry("8 (916) 123-45-67", moscow(2026, 9, 2, 12, 0), 300) +
                            entry("+7 903 000-00-00", moscow(2026, 9, 3, 12, 0), 120) +
                            entry("+7 495 000-00-00", moscow(2026, 9, 4, 12, 0), 60) + "</calls>";
    const CallLog log = readCallLogBytes(xml, options);
    ASSERT_EQ(log.calls.size(), 3u);
    UsageLogs logs;
    logs.calls = log.calls;
    logs.from = day("2026-09-01");
    logs.to = day("2026-09-30");
    logs.numberClasses = &classes;
    const UsageReport report = usageReport(logs, moscowZone(), tariffs);
    // Свои: 2 + 1 minutes; Чужие: 5 + 1.
    EXPECT_EQ(report.tariffs[0].months.at(0).rubles, 3);
    EXPECT_EQ(report.tariffs[1].months.at(0).rubles, 6);
}

} // namespace
} // namespace tariff
