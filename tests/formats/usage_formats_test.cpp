#include "formats/usage_formats.h"

#include "compare/tariff_file.h"
#include "usage/call_zone.h"

#include <date/date.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace tariff {
namespace {

// Seconds since 1970 of a Moscow wall-clock time (UTC+3 all year).
std::int64_t moscow(unsigned month, unsigned day, int hour, int minute, int second = 0) {
    const date::sys_days days = date::year{2026} / date::month{month} / date::day{day};
    return days.time_since_epoch().count() * 86400 + (hour - 3) * 3600 + minute * 60 + second;
}

constexpr CallDirection kIn = CallDirection::Incoming;
constexpr CallDirection kOut = CallDirection::Outgoing;

// Two months of a small log: day and night calls, short ones, one over
// midnight.
UsageReport fixtureReport(std::optional<DayNumber> from = std::nullopt) {
    const std::vector<Call> calls = {
        {moscow(9, 1, 10, 0), 61, kOut},         {moscow(9, 2, 23, 30), 600, kOut},
        {moscow(9, 3, 12, 0), 3, kOut},          {moscow(9, 4, 9, 0), 45, kIn},
        {moscow(9, 5, 6, 59, 59), 300, kIn},     {moscow(9, 18, 18, 20), 125, kOut},
        {moscow(10, 2, 22, 59, 59), 1800, kOut}, {moscow(10, 7, 13, 5), 4, kIn},
        {moscow(10, 19, 8, 45), 240, kIn},       {moscow(10, 30, 23, 55), 900, kOut},
    };
    SkipCounts skipped;
    skipped.add(SkipKind::Missed);
    skipped.add(SkipKind::Missed);
    skipped.add(SkipKind::ZeroLength);
    const TariffFileContents file = readTariffFile(TARIFF_USAGE_DATA_DIR "/tariffs.ini", '.');
    return usageReport(calls, skipped, callZone(std::string("Europe/Moscow"), nullptr), from,
                       std::nullopt, file.tariffs);
}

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

} // namespace
} // namespace tariff
