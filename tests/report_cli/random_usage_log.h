#pragma once

// A call log made up at random, in the forms the phones' exporters write
// (XML, CSV of either language, JSON), with a tariff file to price it.
#include <date/date.h>
#include <date/tz.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tariff::test {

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

} // namespace tariff::test
