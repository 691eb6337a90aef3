// The JSON of `tariff-report usage` for call logs made up at random: the
// document keeps its shape, and its numbers agree with the log as anyone
// who counts the log's calls by hand would find them.
#include "tests/report_cli/random_usage_log.h"
#include "tests/report_cli/run_report.h"
#include "tests/report_cli/usage_hand_count.h"

#include <date/date.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tariff {
namespace {

using test::CountedCall;
using test::Direction;
using test::HandCount;
using test::Json;
using test::kIn;
using test::kOut;
using test::RandomLog;
using test::ReportRun;
using test::runReport;
using test::TariffTerms;
using test::TempFolder;

constexpr double kDaysPerMonth = 30.436875;

std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items())
        keys.push_back(item.key());
    return keys;
}

// Digits after the point in the number as the document writes it.
std::size_t decimalsOf(const Json& number) {
    const std::string text = number.dump();
    if (text.find_first_of("eE") != std::string::npos)
        return 99;
    const std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : text.size() - point - 1;
}

std::optional<date::sys_days> dayOf(const Json& text) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    char rest = 0;
    if (!text.is_string() || text.get<std::string>().size() != 10 ||
        std::sscanf(text.get<std::string>().c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &rest) != 3)
        return std::nullopt;
    const date::year_month_day day{date::year{y}, date::month{m}, date::day{d}};
    if (!day.ok())
        return std::nullopt;
    return date::sys_days{day};
}

std::string dayText(date::local_days day) {
    return date::format("%Y-%m-%d", day);
}

bool isPercent(const Json& j) {
    return j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() <= 100;
}

// A cost cell: digits, the separator, one digit.
std::optional<double> costOf(const Json& cell, char separator) {
    if (!cell.is_string())
        return std::nullopt;
    std::string text = cell.get<std::string>();
    const std::size_t point = text.find(separator);
    if (text.size() < 3 || point != text.size() - 2 ||
        text.find_first_not_of("0123456789", 0) != point ||
        text.find_first_not_of("0123456789", point + 1) != std::string::npos)
        return std::nullopt;
    text[point] = '.';
    return std::stod(text);
}

void checkDocument(const Json& doc, const RandomLog& log, const HandCount& hand,
                   const char* currency, char separator) {
    ASSERT_TRUE(doc.is_object());
    ASSERT_EQ(keysOf(doc),
              (std::vector<std::string>{"zone", "from", "to", "days", "months", "calls", "skipped",
                                        "stoppedAt", "minutesPerMonth", "incomingShare", "byHour",
                                        "sms", "dataMegabytesPerMonth", "tariffs", "cheapest"}));
    EXPECT_EQ(doc["sms"].dump(), R"({"sent":0,"parts":0,"received":0,"mms":0})");
    EXPECT_TRUE(doc["dataMegabytesPerMonth"].is_null());
    EXPECT_EQ(doc["zone"], log.zone());

    // The period: the days asked for, or those of the first and the last
    // counted call.
    const auto from = dayOf(doc["from"]);
    const auto to = dayOf(doc["to"]);
    ASSERT_TRUE(from && to) << doc["from"] << ' ' << doc["to"];
    EXPECT_EQ(doc["from"], dayText(*hand.first));
    EXPECT_EQ(doc["to"], dayText(*hand.last));
    ASSERT_TRUE(doc["days"].is_number_integer());
    const long long days = doc["days"].get<long long>();
    EXPECT_EQ(days, (*to - *from).count() + 1);
    ASSERT_TRUE(doc["months"].is_number());
    EXPECT_LE(decimalsOf(doc["months"]), 2u) << doc["months"];
    const double months = static_cast<double>(days) / kDaysPerMonth;
    EXPECT_NEAR(doc["months"].get<double>(), std::round(months * 100) / 100, 1e-9);

    // Every entry of the log is counted or skipped, once.
    ASSERT_EQ(keysOf(doc["calls"]), (std::vector<std::string>{"incoming", "outgoing"}));
    ASSERT_TRUE(doc["calls"]["incoming"].is_number_integer());
    ASSERT_TRUE(doc["calls"]["outgoing"].is_number_integer());
    EXPECT_EQ(doc["calls"]["incoming"], hand.calls[kIn]);
    EXPECT_EQ(doc["calls"]["outgoing"], hand.calls[kOut]);
    EXPECT_EQ(keysOf(doc["skipped"]), keysOf(hand.skipped));
    long long entries =
        doc["calls"]["incoming"].get<long long>() + doc["calls"]["outgoing"].get<long long>();
    for (const auto& item : doc["skipped"].items()) {
        EXPECT_TRUE(item.value().is_number_integer()) << item.key();
        if (item.value().is_number_integer())
            entries += item.value().get<long long>();
    }
    EXPECT_EQ(entries, static_cast<long long>(log.entries().size()));
    EXPECT_EQ(doc["skipped"], hand.skipped);
    // Its unreadable entries are no break: the log was read to its end.
    EXPECT_TRUE(doc["stoppedAt"].is_null()) << doc["stoppedAt"];

    // Minutes: per month, and by hour adding up to them within their rounding.
    const Json& perMonth = doc["minutesPerMonth"];
    ASSERT_EQ(keysOf(perMonth), (std::vector<std::string>{"incoming", "outgoing"}));
    const Json& byHour = doc["byHour"];
    ASSERT_TRUE(byHour.is_array());
    ASSERT_EQ(byHour.size(), 24u);
    std::array<double, 2> hourSums{};
    for (std::size_t hour = 0; hour < 24; ++hour) {
        const Json& row = byHour[hour];
        ASSERT_EQ(keysOf(row), (std::vector<std::string>{"hour", "incoming", "outgoing"})) << hour;
        EXPECT_TRUE(row["hour"].is_number_integer());
        EXPECT_EQ(row["hour"], hour);
        for (const Direction d : {kIn, kOut}) {
            const Json& minutes = row[d == kIn ? "incoming" : "outgoing"];
            ASSERT_TRUE(minutes.is_number()) << hour;
            EXPECT_LE(decimalsOf(minutes), 1u) << minutes;
            EXPECT_GE(minutes.get<double>(), 0) << hour;
            hourSums[d] += minutes.get<double>();
        }
    }
    for (const Direction d : {kIn, kOut}) {
        const Json& minutes = perMonth[d == kIn ? "incoming" : "outgoing"];
        ASSERT_TRUE(minutes.is_number());
        EXPECT_LE(decimalsOf(minutes), 1u) << minutes;
        const double exact = static_cast<double>(hand.talk[d]) / 60 / months;
        EXPECT_NEAR(minutes.get<double>(), exact, 0.05 + 1e-6) << d;
        EXPECT_NEAR(hourSums[d], minutes.get<double>(), 24 * 0.05 + 0.05 + 1e-6) << d;
    }
    ASSERT_TRUE(isPercent(doc["incomingShare"])) << doc["incomingShare"];
    const std::uint64_t allTalk = hand.talk[kIn] + hand.talk[kOut];
    const double incomingShare =
        allTalk == 0 ? 0
                     : 100.0 * static_cast<double>(hand.talk[kIn]) / static_cast<double>(allTalk);
    EXPECT_LT(std::fabs(doc["incomingShare"].get<double>() - incomingShare), 1.0);

    // The tariffs, in the file's order, each priced or failing as a whole.
    const Json& tariffs = doc["tariffs"];
    ASSERT_TRUE(tariffs.is_array());
    ASSERT_EQ(tariffs.size(), log.tariffTerms().size());
    const double monthlyMinutes = static_cast<double>(allTalk) / 60 / months;
    std::optional<double> lowest;
    for (std::size_t i = 0; i < tariffs.size(); ++i) {
        const Json& t = tariffs[i];
        const TariffTerms& terms = log.tariffTerms()[i];
        ASSERT_EQ(keysOf(t),
                  (std::vector<std::string>{"name", "minutes", "incomingShare", "nightShare",
                                            "graceShare", "model", "replay", "error"}))
            << i;
        EXPECT_EQ(t["name"], terms.name);
        ASSERT_TRUE(t["minutes"].is_number_integer()) << t["minutes"];
        EXPECT_LE(std::fabs(t["minutes"].get<double>() - monthlyMinutes), 0.5 + 1e-6);
        EXPECT_EQ(t["incomingShare"], doc["incomingShare"]);
        const auto night = [&](const CountedCall& c) {
            if (terms.nightStart <= terms.nightEnd)
                return c.minuteOfDay >= terms.nightStart && c.minuteOfDay < terms.nightEnd;
            return c.minuteOfDay >= terms.nightStart || c.minuteOfDay < terms.nightEnd;
        };
        for (const char* shares : {"nightShare", "graceShare"}) {
            ASSERT_EQ(keysOf(t[shares]), (std::vector<std::string>{"incoming", "outgoing"}))
                << shares;
            for (const Direction d : {kIn, kOut}) {
                const Json& share = t[shares][d == kIn ? "incoming" : "outgoing"];
                ASSERT_TRUE(isPercent(share)) << shares << ' ' << share;
                const double exact = shares == std::string("nightShare")
                                         ? hand.percent(d, night)
                                         : hand.percent(d, [&](const CountedCall& c) {
                                               return c.talk <= terms.grace[d];
                                           });
                EXPECT_LT(std::fabs(share.get<double>() - exact), 1.0)
                    << terms.name << ' ' << shares << ' ' << d;
            }
        }
        const bool failed = !t["error"].is_null();
        EXPECT_TRUE(!failed || t["error"].is_string()) << t["error"];
        for (const char* cost : {"model", "replay"}) {
            ASSERT_EQ(keysOf(t[cost]), (std::vector<std::string>{"usd", "rub"})) << cost;
            if (failed) {
                EXPECT_TRUE(t[cost]["usd"].is_null() && t[cost]["rub"].is_null()) << t[cost];
                continue;
            }
            const auto usd = costOf(t[cost]["usd"], separator);
            const auto rub = costOf(t[cost]["rub"], separator);
            ASSERT_TRUE(usd && rub) << t[cost];
            EXPECT_NEAR(*rub, *usd * terms.rate, 0.05 * terms.rate + 0.05 + 1e-6) << t[cost];
        }
        if (!failed) {
            const double replay = *costOf(t["replay"][currency], separator);
            lowest = lowest ? std::min(*lowest, replay) : replay;
        }
    }

    // The cheapest: a tariff without error whose replay no other beats.
    const Json& cheapest = doc["cheapest"];
    if (!lowest) {
        EXPECT_TRUE(cheapest.is_null()) << cheapest;
        return;
    }
    ASSERT_TRUE(cheapest.is_string()) << cheapest;
    const auto named = std::find_if(tariffs.begin(), tariffs.end(),
                                    [&](const Json& t) { return t["name"] == cheapest; });
    ASSERT_NE(named, tariffs.end()) << cheapest;
    EXPECT_TRUE((*named)["error"].is_null()) << cheapest;
    EXPECT_EQ(*costOf((*named)["replay"][currency], separator), *lowest) << cheapest;
}

// Now and then a period asked for: both ends around the calls, or after
// them all, or one end only.
std::pair<std::optional<date::local_days>, std::optional<date::local_days>> period(RandomLog& log) {
    const HandCount all(log.entries(), log.zone(), true);
    const int span = static_cast<int>((*all.last - *all.first).count());
    switch (log.whole(0, 5)) {
    case 2: {
        const date::local_days from = *all.last + date::days{log.whole(1, 3)};
        return {from, from + date::days{log.whole(0, 5)}};
    }
    case 3: {
        const date::local_days from = *all.first + date::days{log.whole(0, span + 1)};
        return {from, from + date::days{log.whole(0, 20)}};
    }
    case 4:
        return {*all.first + date::days{log.whole(0, span)}, std::nullopt};
    case 5:
        return {std::nullopt, *all.last - date::days{log.whole(0, span)}};
    default:
        return {};
    }
}

TEST(UsageJsonShape, RandomLogsKeepTheShapeAndAgreeWithTheirCalls) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        for (const std::string format : {"xml", "csv", "json"}) {
            RandomLog log(seed);
            const char* const currencies[] = {"usd", "rub"};
            const char* currency = currencies[log.whole(0, 1)];
            const char separator = log.whole(0, 1) == 0 ? ',' : '.';
            const auto [from, to] = period(log);
            TempFolder folder;
            const std::string file = "calls." + format;
            test::writeBytes(folder.file(file), format == "xml"   ? log.xml()
                                                : format == "csv" ? log.csv()
                                                                  : log.json());
            std::vector<std::string> arguments = {
                "usage",  "--format",    "json",
                "--zone", log.zone(),    "--currency",
                currency, "--separator", std::string(1, separator)};
            if (from)
                arguments.insert(arguments.end(), {"--from", dayText(*from)});
            if (to)
                arguments.insert(arguments.end(), {"--to", dayText(*to)});
            arguments.push_back(file);
            if (log.anyTariff()) {
                test::writeBytes(folder.file("tariffs.ini"), log.ini());
                arguments.push_back("tariffs.ini");
            }
            const ReportRun run = runReport(folder, arguments);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + format);
            const Json doc = Json::parse(run.out, nullptr, false);
            ASSERT_FALSE(doc.is_discarded()) << run.out << run.err;
            bool anyError = false;
            for (const Json& t : doc.value("tariffs", Json::array()))
                anyError = anyError || !t["error"].is_null();
            EXPECT_EQ(run.status, anyError ? 1 : 0) << run.err;
            if (!log.anyTariff()) {
                EXPECT_EQ(doc["tariffs"], Json::array());
                EXPECT_TRUE(doc["cheapest"].is_null());
            }
            checkDocument(doc, log, HandCount(log.entries(), log.zone(), format != "csv", from, to),
                          currency, separator);
        }
    }
}

} // namespace
} // namespace tariff
