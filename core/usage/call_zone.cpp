#include "core/usage/call_zone.h"

#include "core/calc/error.h"

#include <date/tz.h>

#include <stdexcept>
#include <string_view>

namespace tariff {

namespace {

// "Europe/Moscow" from ":Europe/Moscow" or "/usr/share/zoneinfo/Europe/Moscow".
std::string zoneName(std::string_view tz) {
    if (tz.starts_with(':'))
        tz.remove_prefix(1);
    for (std::string_view folder : {"/usr/share/zoneinfo/", "/usr/lib/zoneinfo/"})
        if (tz.starts_with(folder))
            tz.remove_prefix(folder.size());
    return std::string(tz);
}

const date::time_zone& locatedZone(const std::string& name) {
    try {
        return *date::locate_zone(name);
    } catch (const std::runtime_error&) {
        throw Error("Неизвестный часовой пояс «" + name + "»");
    }
}

} // namespace

const date::time_zone& callZone(const std::optional<std::string>& named, const char* tzVariable) {
    if (named)
        return locatedZone(*named);
    if (tzVariable != nullptr && *tzVariable != '\0')
        return locatedZone(zoneName(tzVariable));
    try {
        return *date::current_zone();
    } catch (const std::runtime_error&) {
        throw Error("Часовой пояс системы не найден; укажите его (--zone)");
    }
}

} // namespace tariff
