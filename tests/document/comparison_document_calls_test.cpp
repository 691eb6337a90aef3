#include "core/document/comparison_document.h"

#include "core/usage/call_zone.h"
#include "tests/document/one_day_log.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tariff {
namespace {

using test::oneDayLog;
using test::perMinute;

TEST(ComparisonDocumentCalls, ALogPricesEveryTariffAndGivesItsShares) {
    test::TempFolder folder;
    ComparisonDocument doc({}, '.');
    doc.addTariffs({perMinute("A"), perMinute("B")});
    doc.saveTo(folder.file("ab.ini"));
    ASSERT_FALSE(doc.modified());
    EXPECT_EQ(doc.usage(), nullptr);

    doc.setCallLog("/logs/calls.xml", oneDayLog(), namedCallZone("UTC"));
    EXPECT_FALSE(doc.modified()) << "a log is not part of the comparison's file";
    EXPECT_EQ(doc.callLogPath(), "/logs/calls.xml");
    ASSERT_NE(doc.usage(), nullptr);
    const UsageReport& usage = *doc.usage();
    EXPECT_EQ(usage.zone, "UTC");
    EXPECT_EQ(usage.period.days(), 1);
    EXPECT_EQ(usage.skipped[SkipKind::Missed], 1u);
    ASSERT_EQ(usage.tariffs.size(), 2u);
    EXPECT_NEAR(static_cast<double>(usage.tariffs[0].replayDollars.value()), 30.436875, 1e-9);

    // The charted tariffs carry the log's shares; the typed ones stay.
    ASSERT_TRUE(doc.sharesFromLog());
    const std::vector<NamedTariff> charted = doc.chartedTariffs();
    EXPECT_EQ(charted[0].params.incomingShare, 67); // 120 of 180 s
    EXPECT_EQ(charted[0].params.incoming.nightShare, 100);
    EXPECT_EQ(charted[0].params.outgoing.nightShare, 0);
    EXPECT_EQ(doc.tariffs()[0].params.incomingShare, 10);
    doc.setSharesFromLog(false);
    EXPECT_EQ(doc.chartedTariffs()[0].params.incomingShare, 10);
    doc.setSharesFromLog(true);

    // A change of a tariff prices it again: a night window that leaves
    // 23:00 out, and a dearer minute.
    CallTerms early;
    early.nightStartMinute = 0;
    early.nightEndMinute = 6 * 60;
    ASSERT_TRUE(doc.setTerms(1, early));
    EXPECT_FALSE(doc.setTerms(1, early));
    TariffParameters dearer = doc.tariffs()[1].params;
    dearer.outgoing.dayPrice = 2;
    ASSERT_TRUE(doc.setValues(1, dearer));
    EXPECT_EQ(doc.chartedTariffs()[1].params.incoming.nightShare, 0);
    EXPECT_NEAR(static_cast<double>(doc.usage()->tariffs[1].replayDollars.value()), 60.87375, 1e-9);

    doc.closeCallLog();
    EXPECT_EQ(doc.usage(), nullptr);
    EXPECT_FALSE(doc.sharesFromLog());
    EXPECT_EQ(doc.callLogPath(), "");
    EXPECT_EQ(doc.chartedTariffs()[0].params.incomingShare, 10);
}

} // namespace
} // namespace tariff

namespace tariff {
namespace {

// Calls over several days and hours, of several lengths, both directions.
CallLog severalDaysLog() {
    constexpr std::int64_t day = 1788220800; // 2026-09-01T00:00:00Z
    CallLog log;
    for (int i = 0; i < 60; ++i)
        log.calls.push_back({day + i * 7919 % (20 * 86400),
                             static_cast<std::uint32_t>(1 + i * 37 % 400),
                             i % 3 == 0 ? CallDirection::Outgoing : CallDirection::Incoming});
    return log;
}

void expectSamePrices(const PricedTariff& a, const PricedTariff& b, const std::string& step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.error, b.error);
    EXPECT_EQ(a.shares.incoming, b.shares.incoming);
    EXPECT_EQ(a.shares.incomingNight, b.shares.incomingNight);
    EXPECT_EQ(a.shares.outgoingNight, b.shares.outgoingNight);
    EXPECT_EQ(a.shares.incomingGrace, b.shares.incomingGrace);
    EXPECT_EQ(a.shares.outgoingGrace, b.shares.outgoingGrace);
    EXPECT_EQ(a.modelDollars, b.modelDollars);
    EXPECT_EQ(a.replayDollars, b.replayDollars);
    EXPECT_EQ(a.modelRubles, b.modelRubles);
    EXPECT_EQ(a.replayRubles, b.replayRubles);
}

// After every command the document's usage, which prices only the tariffs a
// command changed, is the usage worked out anew for its tariffs, and its
// charted tariffs one by one are the whole list's.
TEST(ComparisonDocumentCalls, EachCommandKeepsThePricesOfAUsageWorkedOutAnew) {
    const CallLog log = severalDaysLog();
    const CallZone& zone = namedCallZone("Europe/Moscow");
    ComparisonDocument doc({}, '.');
    doc.addTariffs({perMinute("A"), perMinute("B"), perMinute("C")});
    doc.setCallLog("/logs/calls.xml", log, zone);
    const UsageReport summaryBefore = *doc.usage();

    TariffParameters dearer = perMinute("x").params;
    dearer.outgoing.dayPrice = 3;
    dearer.outgoing.billingUnitSeconds = 30;
    TariffParameters failing = dearer;
    failing.incoming.billingUnitSeconds = 0;
    CallTerms terms;
    terms.nightStartMinute = 20 * 60;
    terms.nightEndMinute = 7 * 60;
    terms.incomingGraceSeconds = 5;
    const struct {
        const char* name;
        std::function<void()> command;
    } steps[] = {
        {"values", [&] { doc.setValues(1, dearer); }},
        {"terms", [&] { doc.setTerms(0, terms); }},
        {"failing", [&] { doc.setValues(2, failing); }},
        {"duplicate", [&] { doc.duplicate(0); }},
        {"move", [&] { doc.move(0, 1); }},
        {"rename", [&] { doc.rename(3, "Z"); }},
        {"remove", [&] { doc.remove(1); }},
        {"add", [&] { doc.addTariff(); }},
        {"add several",
         [&] {
             doc.addTariffs({perMinute("D"), perMinute("E")});
         }},
        {"mended", [&] { doc.setValues(1, dearer); }},
        {"shares off", [&] { doc.setSharesFromLog(false); }},
        {"shares on", [&] { doc.setSharesFromLog(true); }},
        {"cleared",
         [&] {
             doc.clear();
             doc.addTariffs({perMinute("F")});
         }},
    };
    for (const auto& step : steps) {
        step.command();
        // As the command line prices them: by whole billing months once a
        // tariff has plan terms (the starter tariff added has a package).
        UsageLogs logs;
        logs.calls = log.calls;
        logs.skipped = log.skipped;
        const UsageReport fresh = usageReport(logs, zone, doc.tariffs());
        const UsageReport& kept = *doc.usage();
        ASSERT_EQ(kept.tariffs.size(), fresh.tariffs.size()) << step.name;
        for (std::size_t i = 0; i < fresh.tariffs.size(); ++i)
            expectSamePrices(kept.tariffs[i], fresh.tariffs[i],
                             std::string(step.name) + " " + std::to_string(i));
        for (std::size_t h = 0; h < 24; ++h)
            EXPECT_EQ(kept.summary.byHour[h].seconds, fresh.summary.byHour[h].seconds) << step.name;
        EXPECT_EQ(kept.summary.calls, fresh.summary.calls) << step.name;
        EXPECT_EQ(kept.months, fresh.months) << step.name;
        EXPECT_EQ(kept.summary.talk.seconds, summaryBefore.summary.talk.seconds) << step.name;
        const std::vector<NamedTariff> charted = doc.chartedTariffs();
        for (std::size_t i = 0; i < charted.size(); ++i) {
            const NamedTariff one = doc.chartedTariff(i);
            EXPECT_EQ(one.name, charted[i].name) << step.name;
            for (const TariffTerm& field : inputTerms())
                EXPECT_EQ(field.valueIn(one.params), field.valueIn(charted[i].params))
                    << step.name << " " << i;
        }
    }
}

} // namespace
} // namespace tariff
