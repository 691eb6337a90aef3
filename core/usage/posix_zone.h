#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace tariff {

// A POSIX TZ rule ("MSK-3", "CET-1CEST,M3.5.0,M10.5.0/3"), read by the date
// library's POSIX zones (date/ptz.h).
class PosixZone {
public:
    // Nothing when the text is no such rule.
    static std::unique_ptr<const PosixZone> read(std::string_view rule);
    virtual ~PosixZone() = default;

    virtual std::int64_t localSeconds(std::int64_t utcSeconds) const = 0;
    // Ambiguous and skipped times resolved as choose::earliest.
    virtual std::int64_t utcSeconds(std::int64_t localSeconds) const = 0;
};

} // namespace tariff
