#pragma once

// A random call log counted by hand, as the user reads the rules.
#include "tests/report_cli/random_usage_log.h"

#include <date/date.h>
#include <date/tz.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace tariff::test {

using Json = nlohmann::ordered_json;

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

} // namespace tariff::test
