#include "core/formats/comparison_formats.h"

#include "tests/formats/usage_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

std::string csv(Currency currency, char separator, const UsageReport* usage,
                bool sharesFromLog = false) {
    const TariffComparison comparison(test::fixtureTariffs());
    std::string out;
    const OutputSink sink = [&](std::string_view bytes) { out += bytes; };
    if (usage != nullptr)
        writeComparisonCsvWithUsage(comparison, *usage, sharesFromLog, currency, separator, sink);
    else
        writeComparisonCsv(comparison, currency, separator, sink);
    return out;
}

std::vector<std::string> records(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

constexpr std::size_t kLevels = TariffComparison::kLevels;

TEST(ComparisonCsv, TheHeaderAndEveryLevelNameTheCurrency) {
    for (const auto& [currency, key] : {std::pair{Currency::usd, "usd"}, {Currency::rub, "rub"}}) {
        const std::vector<std::string> lines = records(csv(currency, '.', nullptr));
        ASSERT_EQ(lines.size(), 1 + kLevels);
        EXPECT_EQ(lines[0], "minutes,Поминутный,Посекундный,Без единицы,cheapest,currency");
        for (std::size_t level = 1; level <= kLevels; ++level)
            EXPECT_TRUE(lines[level].ends_with(std::string(",") + key)) << lines[level];
        EXPECT_TRUE(lines[1].starts_with("10,")) << lines[1];
    }
}

// The two rows of the levels table and the panel's summary, in the figures
// `tariff-report usage` prints for the same calls (tests/data/usage/usage.txt).
TEST(ComparisonCsv, ACallLogAddsMyMinutesAndTheSummary) {
    const UsageReport report = test::fixtureReport();
    const std::string withLog = csv(Currency::usd, ',', &report);
    const std::vector<std::string> lines = records(withLog);
    ASSERT_EQ(lines.size(), 3 + kLevels + 1 + 5);
    EXPECT_EQ(lines[0], "minutes,Поминутный,Посекундный,Без единицы,cheapest,currency");
    EXPECT_EQ(lines[1], "34 модель,\"7,3\",\"9,8\",,,usd");
    EXPECT_EQ(lines[2], "34 по звонкам,\"7,5\",\"9,8\",,Поминутный,usd");
    EXPECT_TRUE(lines[3].starts_with("10,")) << lines[3];
    // Between, the levels as without a log.
    const std::vector<std::string> plain = records(csv(Currency::usd, ',', nullptr));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 3 + kLevels),
              std::vector<std::string>(plain.begin() + 1, plain.end()));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3 + kLevels, lines.end()),
              (std::vector<std::string>{
                  "",
                  "\"Период: 2026-09-01 — 2026-10-30, 60 дн. (1,97 мес.)\"",
                  "\"Входящие: звонков 4, 5,0 мин/мес.\"",
                  "\"Исходящие: звонков 6, 29,5 мин/мес.\"",
                  "Доля входящих: 14 %",
                  "\"Пропущено: 2 пропущенных, 1 нулевой длительности\"",
              }));
}

// Levels priced with the shares from the log name them, each tariff's as
// `tariff-report usage --format csv` gives it (tests/data/usage/usage.csv),
// between my minutes and the levels.
TEST(ComparisonCsv, SharesFromTheLogAreNamedBeforeTheLevels) {
    const UsageReport report = test::fixtureReport();
    const std::vector<std::string> lines = records(csv(Currency::usd, ',', &report, true));
    ASSERT_EQ(lines.size(), 3 + 5 + kLevels + 1 + 5);
    EXPECT_EQ(lines[2], "34 по звонкам,\"7,5\",\"9,8\",,Поминутный,usd");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 8),
              (std::vector<std::string>{
                  "incomingShare,14,14,14,,",
                  "nightShareIncoming,51,51,51,,",
                  "nightShareOutgoing,43,95,95,,",
                  "graceShareIncoming,0,1,0,,",
                  "graceShareOutgoing,0,0,0,,",
              }));
    EXPECT_TRUE(lines[8].starts_with("10,")) << lines[8];
    EXPECT_EQ(lines[8 + kLevels], "");
}

// Usage priced on other tariffs than the comparison's adds nothing.
TEST(ComparisonCsv, UsageOfOtherTariffsIsLeftOut) {
    UsageReport report = test::fixtureReport();
    report.tariffs.pop_back();
    EXPECT_EQ(csv(Currency::usd, '.', &report), csv(Currency::usd, '.', nullptr));
}

} // namespace
} // namespace tariff
