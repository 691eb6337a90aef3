#pragma once

#include "core/call_log/call_time.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace tariff {

class PosixZone;

// A zone a log's calls are placed in: a zone of the tz database, or a POSIX
// rule as TZ may give one ("UTC0", "MSK-3", "<+03>-3",
// "CET-1CEST,M3.5.0,M10.5.0/3"). Made only by callZone and the functions
// below, each zone once, and kept as long as the program runs, as the tz
// database keeps its zones: a pointer to one stays good on any thread.
class CallZone : public LocalTimeZone {
public:
    explicit CallZone(const date::time_zone& database);
    CallZone(std::string rule, std::unique_ptr<const PosixZone> posix);
    ~CallZone() override;
    CallZone(const CallZone&) = delete;
    CallZone& operator=(const CallZone&) = delete;

    // The database's name, or the rule as it was given.
    const std::string& name() const { return m_name; }
    // Local wall-clock seconds since 1970-01-01 of a UTC moment.
    std::int64_t localSeconds(std::int64_t utcSeconds) const;
    // The UTC moment of a local wall-clock time: one a clock change makes
    // ambiguous is its earlier reading, one it skips the moment of the change
    // (the tz library's choose::earliest).
    std::int64_t utcSeconds(std::int64_t localSeconds) const override;

private:
    std::string m_name;
    const date::time_zone* m_database = nullptr;
    std::unique_ptr<const PosixZone> m_posix;
};

// The zone a log's calls are placed in, for the night window, the hours and
// the days: the one named (--zone, the window's setting), else the TZ
// variable's when it is set and not empty (its value passed in), else the
// system's. A name is a tz database name or a POSIX rule; TZ may also give
// it after a ':' or as a zone file's path ("/usr/share/zoneinfo/…", or a
// link to one such as /etc/localtime). Throws Error «Неизвестный часовой
// пояс «NAME»» for a zone neither the tz database nor POSIX knows.
const CallZone& callZone(const std::optional<std::string>& named, const char* tzVariable);

// The zone of a tz database name or a POSIX rule; throws as callZone.
const CallZone& namedCallZone(std::string_view name);

// The system's zone (/etc/localtime); throws Error when there is none.
const CallZone& systemCallZone();

} // namespace tariff
