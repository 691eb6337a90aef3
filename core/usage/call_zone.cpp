#include "core/usage/call_zone.h"

#include "core/calc/error.h"
#include "core/usage/posix_zone.h"

#include <date/tz.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>

namespace tariff {

CallZone::CallZone(const date::time_zone& database)
    : m_name(database.name()), m_database(&database) {}

CallZone::CallZone(std::string rule, std::unique_ptr<const PosixZone> posix)
    : m_name(std::move(rule)), m_posix(std::move(posix)) {}

CallZone::~CallZone() = default;

std::int64_t CallZone::localSeconds(std::int64_t utcSeconds) const {
    if (m_posix)
        return m_posix->localSeconds(utcSeconds);
    const date::sys_seconds utc{std::chrono::seconds{utcSeconds}};
    return m_database->to_local(utc).time_since_epoch().count();
}

std::int64_t CallZone::utcSeconds(std::int64_t localSeconds) const {
    if (m_posix)
        return m_posix->utcSeconds(localSeconds);
    const date::local_seconds local{std::chrono::seconds{localSeconds}};
    return m_database->to_sys(local, date::choose::earliest).time_since_epoch().count();
}

namespace {

constexpr std::string_view kZoneFolders[] = {"/usr/share/zoneinfo/", "/usr/lib/zoneinfo/"};

// Every zone handed out, by its name, so that each lives as long as the
// program: the window hands pointers to them across threads.
class ZoneRegistry {
public:
    static ZoneRegistry& instance() {
        static ZoneRegistry registry;
        return registry;
    }

    const CallZone& named(std::string_view name) {
        const std::lock_guard lock(m_mutex);
        const std::string key(name);
        if (const auto found = m_zones.find(key); found != m_zones.end())
            return *found->second;
        return *m_zones.emplace(key, made(key)).first->second;
    }

    const CallZone& database(const date::time_zone& zone) {
        const std::lock_guard lock(m_mutex);
        const auto found = m_zones.find(zone.name());
        if (found != m_zones.end())
            return *found->second;
        return *m_zones.emplace(zone.name(), std::make_unique<CallZone>(zone)).first->second;
    }

private:
    static std::unique_ptr<CallZone> made(const std::string& name) {
        try {
            return std::make_unique<CallZone>(*date::locate_zone(name));
        } catch (const std::runtime_error&) {
        }
        if (auto posix = PosixZone::read(name))
            return std::make_unique<CallZone>(name, std::move(posix));
        throw Error("Неизвестный часовой пояс «" + name + "»");
    }

    std::mutex m_mutex;
    std::map<std::string, std::unique_ptr<CallZone>, std::less<>> m_zones;
};

// The zone name a zone file's path gives: what follows the zoneinfo folder,
// as written or once every link is followed (/etc/localtime).
std::optional<std::string> zoneOfFile(std::string_view path) {
    const auto inFolder = [](std::string_view file) -> std::optional<std::string> {
        for (const std::string_view folder : kZoneFolders)
            if (file.starts_with(folder)) {
                std::string_view name = file.substr(folder.size());
                // The "posix/" copies are the same zones.
                if (name.starts_with("posix/"))
                    name.remove_prefix(6);
                return std::string(name);
            }
        return std::nullopt;
    };
    if (auto name = inFolder(path))
        return name;
    char* resolved = ::realpath(std::string(path).c_str(), nullptr);
    if (resolved == nullptr)
        return std::nullopt;
    const std::string real(resolved);
    std::free(resolved);
    return inFolder(real);
}

const CallZone& zoneOfTz(std::string_view tz) {
    // POSIX: a leading ':' leaves the rest to the implementation, which
    // glibc reads as a zone name or a file.
    if (tz.starts_with(':'))
        tz.remove_prefix(1);
    if (tz.starts_with('/')) {
        if (const auto name = zoneOfFile(tz))
            return namedCallZone(*name);
        // /etc/localtime copied rather than linked: the system's zone is
        // the date library's to find.
        if (tz == "/etc/localtime")
            return systemCallZone();
        throw Error("Неизвестный часовой пояс «" + std::string(tz) + "»");
    }
    return namedCallZone(tz);
}

} // namespace

const CallZone& namedCallZone(std::string_view name) {
    return ZoneRegistry::instance().named(name);
}

const CallZone& systemCallZone() {
    try {
        return ZoneRegistry::instance().database(*date::current_zone());
    } catch (const std::runtime_error&) {
        throw Error("Часовой пояс системы не найден; укажите его (--zone)");
    }
}

const CallZone& callZone(const std::optional<std::string>& named, const char* tzVariable) {
    if (named)
        return namedCallZone(*named);
    if (tzVariable != nullptr && *tzVariable != '\0')
        return zoneOfTz(tzVariable);
    return systemCallZone();
}

} // namespace tariff
