// The JSON of `tariff-report usage` for call logs made up at random: the
// document keeps its shape, and its numbers agree with the log as anyone
// who counts the log's calls by hand would find them.
#include "tests/report_cli/run_report.h"

#include <date/date.h>
#include <date/tz.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tariff {
namespace {

using Json = nlohmann::ordered_json;
using test::ReportRun;
using test::runReport;
using test::TempFolder;

constexpr double kDaysPerMonth = 30.436875;

enum Direction { kIn, kOut };

// What an entry of the log is, as the log's reader must judge it.
enum class Kind {
    Answered,
    Missed,
    Voicemail,
    Rejected,
    Blocked,
    Other, // answered elsewhere, or a type nobody knows
    Unreadable,
};

struct Entry {
    Kind kind = Kind::Answered;
    int type = 1;             // the Android code: 1 in, 2 out, 3 … 7 skipped, 9 unknown
    date::local_seconds wall; // as a CSV writes it
    date::sys_seconds start;  // as the zone resolves it, the earlier of two
    int millis = 0;           // XML only
    std::uint32_t talk = 0;
    std::string number;
};

// The tariff terms the test needs to judge the shares and costs.
struct TariffTerms {
    std::string name;
    double rate = 30;
    int nightStart = 22 * 60; // minutes of the day
    int nightEnd = 8 * 60;
    std::array<std::uint32_t, 2> grace = {0, 0};
};

// A day when a zone changes its clocks, and the zone.
struct ClockChange {
    const char* zone;
    date::local_days day;
};

class RandomLog {
public:
    explicit RandomLog(unsigned seed) : m_random(seed) {
        using namespace date;
        const ClockChange changes[] = {
            {"Europe/Moscow", local_days{2014_y / October / 26}}, // back from UTC+4 to UTC+3
            {"Europe/Berlin", local_days{2026_y / October / 25}}, // an hour twice
            {"Europe/Berlin", local_days{2026_y / March / 29}},   // an hour missing
            {"UTC", local_days{2026_y / September / 1}},
        };
        m_change = changes[whole(0, 3)];
        m_zone = date::locate_zone(m_change.zone);
        const int directions = whole(0, 3); // 0 and 1 both, 2 incoming only, 3 outgoing only
        const int count = whole(1, 80);
        for (int i = 0; i < count; ++i)
            m_entries.push_back(i == 0 ? answered(directions) : entry(directions));
        const int tariffs = whole(0, 3) == 0 ? 0 : whole(1, 4);
        for (int i = 0; i < tariffs; ++i)
            m_tariffs.push_back(tariff(i));
    }

    const char* zone() const { return m_change.zone; }
    const std::vector<Entry>& entries() const { return m_entries; }
    const std::vector<TariffTerms>& tariffTerms() const { return m_terms; }
    bool anyTariff() const { return !m_terms.empty(); }
    int whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    std::string xml() const {
        std::string out =
            "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<calls count=\"" +
            std::to_string(m_entries.size()) + "\">\n";
        for (const Entry& e : m_entries) {
            const long long ms = e.start.time_since_epoch().count() * 1000LL + e.millis;
            out += "  <call number=\"" + e.number + "\" duration=\"" +
                   (e.kind == Kind::Unreadable ? std::string("долго") : std::to_string(e.talk)) +
                   "\" date=\"" + std::to_string(ms) + "\" type=\"" + std::to_string(e.type) +
                   "\" presentation=\"1\" readable_date=\"\" contact_name=\"(Unknown)\" />\n";
        }
        return out + "</calls>\n";
    }

    // Header names, separator, date and duration forms chosen at random.
    std::string csv() {
        const bool russian = whole(0, 1) == 1;
        const char sep = russian ? ';' : ',';
        const auto cell = [&](const std::string& s) { return s + sep; };
        std::string out =
            russian ? "Дата и время;Длительность;Тип;Номер\n" : "Start,Duration,Type,Number\n";
        for (const Entry& e : m_entries) {
            std::string line = cell(whole(0, 1) == 0 ? date::format("%d.%m.%Y %H:%M:%S", e.wall)
                                                     : date::format("%Y-%m-%dT%H:%M:%S", e.wall));
            if (e.kind == Kind::Unreadable)
                line += cell("долго");
            else if (whole(0, 1) == 0)
                line += cell(std::to_string(e.talk));
            else
                line += cell(clockText(e.talk));
            line += cell(typeWord(e.type, russian));
            out += line + e.number + "\n";
        }
        return out;
    }

    // Numbers as numbers or as strings, as exporters differ.
    std::string json() {
        const auto value = [&](long long n) {
            return whole(0, 1) == 0 ? std::to_string(n) : "\"" + std::to_string(n) + "\"";
        };
        std::string out = "[";
        for (const Entry& e : m_entries) {
            const long long ms = e.start.time_since_epoch().count() * 1000LL + e.millis;
            out += out.size() == 1 ? "\n" : ",\n";
            out += "  {\"number\":\"" + e.number + "\",\"date\":" + value(ms) + ",\"duration\":" +
                   (e.kind == Kind::Unreadable ? std::string("\"долго\"") : value(e.talk)) +
                   ",\"type\":" + value(e.type) + ",\"new\":1,\"name\":null}";
        }
        return out + "\n]\n";
    }

    std::string ini() const {
        std::string out;
        for (const std::string& section : m_tariffs)
            out += section;
        return out;
    }

private:
    Entry answered(int directions) {
        Entry e = timed();
        const bool in = directions == 2 || (directions < 2 && whole(0, 1) == 0);
        e.type = in ? 1 : 2;
        e.talk = whole(0, 3) == 0 ? whole(1, 10) : whole(1, 3600);
        return e;
    }

    Entry entry(int directions) {
        const int roll = whole(0, 99);
        if (roll < 8 && !m_entries.empty()) {
            Entry copy = m_entries[whole(0, static_cast<int>(m_entries.size()) - 1)];
            if (copy.kind != Kind::Unreadable)
                return copy; // from an overlapping backup
        }
        if (roll < 60) {
            Entry e = answered(directions);
            if (whole(0, 9) == 0)
                e.talk = 0;
            return e;
        }
        Entry e = timed();
        e.talk = whole(0, 2) == 0 ? 0 : whole(1, 600);
        const struct {
            Kind kind;
            int type;
        } skips[] = {{Kind::Missed, 3},    {Kind::Voicemail, 4}, {Kind::Rejected, 5},
                     {Kind::Blocked, 6},   {Kind::Other, 7},     {Kind::Other, 9},
                     {Kind::Unreadable, 2}};
        const auto& skip = skips[whole(0, 6)];
        e.kind = skip.kind;
        e.type = skip.type;
        return e;
    }

    // A start within three weeks of the clock change, now and then in the
    // hour it repeats or skips.
    Entry timed() {
        Entry e;
        if (whole(0, 5) == 0)
            e.wall = m_change.day + std::chrono::seconds(whole(3600, 3 * 3600 - 1));
        else
            e.wall = m_change.day + std::chrono::seconds(whole(-21 * 86400, 21 * 86400));
        e.start = m_zone->to_sys(e.wall, date::choose::earliest);
        e.millis = whole(0, 999);
        e.number = "+7916" + std::to_string(whole(1000000, 1000009));
        return e;
    }

    static std::string clockText(std::uint32_t seconds) {
        const auto two = [](std::uint32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
        if (seconds >= 3600)
            return std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" +
                   two(seconds % 60);
        return std::to_string(seconds / 60) + ":" + two(seconds % 60);
    }

    std::string typeWord(int type, bool russian) {
        static const char* const english[] = {"incoming",          "outgoing", "missed",
                                              "voicemail",         "rejected", "blocked",
                                              "answered elsewhere"};
        static const char* const words[] = {"Входящий",          "Исходящий",   "Пропущенный",
                                            "Голосовая почта",   "Отклонённый", "Заблокирован",
                                            "answered elsewhere"};
        if (type > 7)
            return whole(0, 1) == 0 ? "9" : "conference";
        if (whole(0, 3) == 0)
            return std::to_string(type);
        return (russian ? words : english)[type - 1];
    }

    // A value with one decimal, as the rate and fee fields hold it.
    std::string tenths(int low, int high) {
        const int steps = whole(low * 10, high * 10);
        return std::to_string(steps / 10) + "." + std::to_string(steps % 10);
    }

    std::string tariff(int index) {
        TariffTerms terms;
        terms.name = "Тариф " + std::to_string(index + 1);
        const std::string rate = tenths(20, 40);
        terms.rate = std::stod(rate);
        const char* const units[] = {"1", "30", "60"};
        const bool broken = whole(0, 4) == 0; // no billing unit: the calculator's error
        std::string section = "[" + terms.name + "]\nDecimalSeparator=.\nCurs_Value=" + rate +
                              "\nAb_Value=" + tenths(0, 50) +
                              "\nInPoint_Value=" + units[whole(0, 2)] +
                              "\nOutPoint_Value=" + (broken ? "0" : units[whole(0, 2)]) +
                              "\nInDay_Value=" + price() + "\nInNight_Value=" + price() +
                              "\nOutDay_Value=" + price() + "\nOutNight_Value=" + price() + "\n";
        if (whole(0, 3) > 0) {
            terms.nightStart = whole(0, 23) * 60 + whole(0, 1) * 30;
            terms.nightEnd = whole(0, 5) == 0 ? terms.nightStart : whole(0, 23) * 60;
            section += "NightStart=" + hhmm(terms.nightStart) +
                       "\nNightEnd=" + hhmm(terms.nightEnd) + "\n";
        }
        if (whole(0, 1) == 0) {
            terms.grace = {static_cast<std::uint32_t>(whole(0, 10)),
                           static_cast<std::uint32_t>(whole(0, 10))};
            section += "InGraceSeconds=" + std::to_string(terms.grace[kIn]) +
                       "\nOutGraceSeconds=" + std::to_string(terms.grace[kOut]) + "\n";
        }
        m_terms.push_back(terms);
        return section;
    }

    std::string price() {
        const int tenThousandths = whole(0, 5000);
        std::string digits = std::to_string(tenThousandths % 10000);
        digits.insert(0, 4 - digits.size(), '0');
        return std::to_string(tenThousandths / 10000) + "." + digits;
    }

    static std::string hhmm(int minutes) {
        const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
        return two(minutes / 60) + ":" + two(minutes % 60);
    }

    std::mt19937 m_random;
    ClockChange m_change{};
    const date::time_zone* m_zone = nullptr;
    std::vector<Entry> m_entries;
    std::vector<std::string> m_tariffs; // the sections of the tariff file
    std::vector<TariffTerms> m_terms;
};

// A counted call as its zone's clock shows its start.
struct CountedCall {
    Direction direction;
    std::uint32_t talk;
    int minuteOfDay;
};

// The log counted by hand, by the rules the user reads: answered calls with
// talk count; everything else is skipped under its kind.
struct HandCount {
    std::array<std::uint64_t, 2> calls{};
    std::array<std::uint64_t, 2> talk{};
    Json skipped = Json{{"missed", 0},     {"voicemail", 0},    {"rejected", 0},   {"blocked", 0},
                        {"other", 0},      {"apps", 0},         {"zeroLength", 0}, {"duplicate", 0},
                        {"unreadable", 0}, {"outsidePeriod", 0}};
    std::vector<CountedCall> counted;
    std::optional<date::local_days> first;
    std::optional<date::local_days> last;

    // An entry with the start, kind, talk and number of one before is a
    // duplicate; `millis`: the log gives starts to the millisecond (a CSV
    // gives seconds). The calls between from and to (either may be missing)
    // count, the others are outside the period; the period is from … to, or
    // else the days of the first and the last call that counts.
    HandCount(const std::vector<Entry>& entries, const char* zoneName, bool millis,
              std::optional<date::local_days> from = {}, std::optional<date::local_days> to = {})
        : first(from), last(to) {
        const date::time_zone* zone = date::locate_zone(zoneName);
        std::set<std::tuple<long long, int, std::uint32_t, std::string>> seen;
        for (const Entry& e : entries) {
            if (e.kind != Kind::Unreadable) {
                const long long start =
                    e.start.time_since_epoch().count() * 1000LL + (millis ? e.millis : 0);
                const int kind = e.kind == Kind::Answered ? e.type : 100 + static_cast<int>(e.kind);
                if (!seen.emplace(start, kind, e.talk, e.number).second) {
                    skipped["duplicate"] = skipped["duplicate"].get<int>() + 1;
                    continue;
                }
            }
            const char* skip = nullptr;
            switch (e.kind) {
            case Kind::Answered:
                skip = e.talk == 0 ? "zeroLength" : nullptr;
                break;
            case Kind::Missed:
                skip = "missed";
                break;
            case Kind::Voicemail:
                skip = "voicemail";
                break;
            case Kind::Rejected:
                skip = "rejected";
                break;
            case Kind::Blocked:
                skip = "blocked";
                break;
            case Kind::Other:
                skip = "other";
                break;
            case Kind::Unreadable:
                skip = "unreadable";
                break;
            }
            if (skip != nullptr) {
                skipped[skip] = skipped[skip].get<int>() + 1;
                continue;
            }
            const date::local_seconds local = zone->to_local(e.start);
            const date::local_days day = date::floor<date::days>(local);
            if ((from && day < *from) || (to && day > *to)) {
                skipped["outsidePeriod"] = skipped["outsidePeriod"].get<int>() + 1;
                continue;
            }
            const Direction d = e.type == 1 ? kIn : kOut;
            ++calls[d];
            talk[d] += e.talk;
            counted.push_back({d, e.talk, static_cast<int>((local - day).count() / 60)});
            if (!from && (!first || day < *first))
                first = day;
            if (!to && (!last || day > *last))
                last = day;
        }
    }

    // A share of talk seconds as a percent, unrounded.
    template <typename Pick> double percent(Direction d, Pick pick) const {
        if (talk[d] == 0)
            return 0;
        std::uint64_t part = 0;
        for (const CountedCall& c : counted)
            if (c.direction == d && pick(c))
                part += c.talk;
        return 100.0 * static_cast<double>(part) / static_cast<double>(talk[d]);
    }
};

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
