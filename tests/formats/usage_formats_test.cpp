#include "core/formats/usage_formats.h"

#include "tests/formats/usage_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace tariff {
namespace {

using test::fixtureReport;
using test::planFixtureReport;

std::string written(void (*write)(const UsageReport&, Currency, char, const OutputSink&),
                    const UsageReport& report, Currency currency, char separator) {
    std::string out;
    write(report, currency, separator, [&](std::string_view bytes) { out += bytes; });
    return out;
}

std::string golden(const std::string& name) {
    std::ifstream in(TARIFF_USAGE_DATA_DIR "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(UsageFormats, TextIsTheGoldenFile) {
    EXPECT_EQ(written(writeUsageText, fixtureReport(), Currency::usd, ','), golden("usage.txt"));
}

TEST(UsageFormats, JsonIsTheGoldenFile) {
    EXPECT_EQ(written(writeUsageJson, fixtureReport(), Currency::rub, ','), golden("usage.json"));
}

TEST(UsageFormats, WithoutTariffsTheSummaryAlone) {
    UsageReport report = fixtureReport();
    report.tariffs.clear();
    const std::string json = written(writeUsageJson, report, Currency::usd, '.');
    EXPECT_TRUE(json.ends_with("\"tariffs\":[],\"cheapest\":null}\n")) << json;
    const std::string text = written(writeUsageText, report, Currency::usd, '.');
    EXPECT_TRUE(text.ends_with("2026-10         4.1       45.0\n")) << text;
    EXPECT_EQ(written(writeUsageCsv, report, Currency::usd, '.'),
              "tariff,minutes,incomingShare,nightShareIncoming,nightShareOutgoing,"
              "graceShareIncoming,graceShareOutgoing,model,replay,cheapest,error\r\n");
}

TEST(UsageFormats, CsvIsOneRecordPerTariff) {
    EXPECT_EQ(written(writeUsageCsv, fixtureReport(), Currency::usd, '.'), golden("usage.csv"));
}

// Compared by billing months: the monthly verdict after the tariffs, a row
// per tariff per month in the CSV, the months in the JSON. The model takes
// in the plan terms with the log's SMS (5 parts in 2.004 months: 2 a month)
// and the data given: «Пакет» 300 + (29.24 − 20) × (0.05 × 2 + 0.95 × 1)
// + 0 (SMS inside the package) + 2 steps × 50 = 409.702; «В день»
// 8 × 30.436875 + 29.24 × 1.8 = 296.127 (34 minutes, 14 % incoming).
TEST(UsageFormats, ByBillingMonthsTheGoldenFiles) {
    EXPECT_EQ(written(writeUsageText, planFixtureReport(), Currency::rub, ','),
              golden("plans.txt"));
    EXPECT_EQ(written(writeUsageCsv, planFixtureReport(), Currency::rub, '.'), golden("plans.csv"));
    EXPECT_EQ(written(writeUsageJson, planFixtureReport(), Currency::usd, '.'),
              golden("plans.json"));
}

} // namespace
} // namespace tariff
