#include "core/formats/usage_formats.h"
#include "core/usage/call_zone.h"
#include "core/usage/usage_report.h"

#include "tests/support/named_terms.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

// A tariff as files held them before plan terms: the calculator's inputs
// and the call terms, maybe prices in rubles.
rc::Gen<NamedTariff> plainTariffs() {
    return rc::gen::exec([] {
        const auto price = [] { return static_cast<Extended>(*rc::gen::inRange(0, 2000)) / 1000; };
        NamedTariff tariff =
            test::tariffOf("T" + std::to_string(*rc::gen::inRange(0, 1000)),
                           {{"Curs", static_cast<Extended>(*rc::gen::inRange(1, 120))},
                            {"Ab", static_cast<Extended>(*rc::gen::inRange(0, 500)) / 10},
                            {"InPoint", static_cast<Extended>(*rc::gen::element(0, 1, 30, 60))},
                            {"InDay", price()},
                            {"InNight", price()},
                            {"OutPoint", static_cast<Extended>(*rc::gen::element(1, 10, 60))},
                            {"OutDay", price()},
                            {"OutNight", price()},
                            {"NightStart", static_cast<Extended>(*rc::gen::inRange(0, 1440))},
                            {"NightEnd", static_cast<Extended>(*rc::gen::inRange(0, 1440))},
                            {"InGraceSeconds", static_cast<Extended>(*rc::gen::inRange(0, 10))},
                            {"OutGraceSeconds", static_cast<Extended>(*rc::gen::inRange(0, 10))},
                            {"Currency", static_cast<Extended>(*rc::gen::element(kUsd, kRub))}});
        return tariff;
    });
}

std::string written(void (*write)(const UsageReport&, Currency, char, const OutputSink&),
                    const UsageReport& report, Currency currency) {
    std::string out;
    write(report, currency, ',', [&](std::string_view bytes) { out += bytes; });
    return out;
}

// Tariffs without plan terms are priced on the period as they were, digit
// for digit, in every output, with or without SMS and data: the report
// through the logs gives the bytes of the report of the calls alone with
// the SMS counts and the data set beside it, as the command set them.
RC_GTEST_PROP(UsagePlainProperty, TariffsWithoutPlanTermsPrintAsBefore, ()) {
    const CallZone& zone = callZone(std::string("Europe/Moscow"), nullptr);
    const std::vector<NamedTariff> tariffs =
        *rc::gen::container<std::vector<NamedTariff>>(*rc::gen::inRange(1, 4), plainTariffs());
    const auto call = rc::gen::apply(
        [](std::int64_t start, std::uint32_t talk, bool outgoing) {
            return Call(start, talk, outgoing ? CallDirection::Outgoing : CallDirection::Incoming);
        },
        rc::gen::inRange<std::int64_t>(1788210000, 1788210000 + 80 * 86400),
        rc::gen::inRange<std::uint32_t>(1, 3000), rc::gen::arbitrary<bool>());
    const std::vector<Call> calls = *rc::gen::nonEmpty(rc::gen::container<std::vector<Call>>(call));
    const auto message = rc::gen::apply(
        [](std::int64_t start, std::uint32_t parts, bool sent) {
            return Sms{start, sent ? parts : 0, sent ? SmsDirection::Sent : SmsDirection::Received,
                       false};
        },
        rc::gen::inRange<std::int64_t>(1788210000 - 10 * 86400, 1788210000 + 95 * 86400),
        rc::gen::inRange<std::uint32_t>(1, 4), rc::gen::arbitrary<bool>());
    const std::vector<Sms> messages = *rc::gen::container<std::vector<Sms>>(message);
    const bool withSms = *rc::gen::arbitrary<bool>();
    std::optional<std::uint64_t> data;
    if (*rc::gen::arbitrary<bool>())
        data = *rc::gen::inRange<std::uint64_t>(0, 50000);

    UsageLogs logs;
    logs.calls = calls;
    logs.messages = withSms ? &messages : nullptr;
    logs.dataMegabytesPerMonth = data;
    if (*rc::gen::arbitrary<bool>())
        logs.billingDay = *rc::gen::inRange(1u, 29u);
    const UsageReport report = usageReport(logs, zone, tariffs);

    UsageReport before =
        usageReport(calls, SkipCounts{}, zone, std::nullopt, std::nullopt, tariffs);
    before.dataMegabytesPerMonth = data;
    if (withSms)
        before.sms = smsCounts(messages, zone, before.period);

    RC_ASSERT(!report.billingDay);
    for (const Currency currency : {Currency::usd, Currency::rub}) {
        RC_ASSERT(written(writeUsageText, report, currency) ==
                  written(writeUsageText, before, currency));
        RC_ASSERT(written(writeUsageCsv, report, currency) ==
                  written(writeUsageCsv, before, currency));
        RC_ASSERT(written(writeUsageJson, report, currency) ==
                  written(writeUsageJson, before, currency));
    }
}

} // namespace
} // namespace tariff
