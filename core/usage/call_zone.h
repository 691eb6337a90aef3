#pragma once

#include <optional>
#include <string>

namespace date {
class time_zone;
}

namespace tariff {

// The zone a log's calls are placed in, for the night window, the hours and
// the days: the one named (--zone, the window's setting), else the TZ
// variable's when it is set and not empty (its value passed in, with the
// leading ':' or zoneinfo folder POSIX allows), else the system's. Throws
// Error «Неизвестный часовой пояс «NAME»» naming the zone the tz database
// does not know.
const date::time_zone& callZone(const std::optional<std::string>& named, const char* tzVariable);

} // namespace tariff
