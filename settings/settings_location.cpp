#include "settings/settings_location.h"

#include <filesystem>

namespace tariff {

std::string iniFileName(std::string_view programPath) {
    std::size_t slash = programPath.rfind('/');
    std::string_view name =
        slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    return std::string(name.substr(0, dot)) + ".INI";
}

std::string settingsFolder(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/')
        return xdgConfigHome;
    if (home != nullptr && home[0] != '\0') {
        std::string folder = home;
        if (folder.back() != '/')
            folder += '/';
        return folder + ".config";
    }
    return ".";
}

std::string settingsFilePath(std::string_view programPath, const char* xdgConfigHome,
                             const char* home) {
    return settingsFolder(xdgConfigHome, home) + "/" + iniFileName(programPath);
}

bool makeSettingsFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

} // namespace tariff
