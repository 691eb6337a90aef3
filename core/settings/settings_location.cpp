/*
 * Works out where settings and data files live from the program path and the environment values
 * passed in. The two folder functions share baseFolder, and settingsFilePath joins its result with
 * iniFileName. Only makeSettingsFolder touches the disk.
 */
#include "core/settings/settings_location.h"

#include <filesystem>

namespace tariff {

std::string iniFileName(std::string_view programPath) {
    std::size_t slash = programPath.rfind('/');
    std::string_view name =
        slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
    // Searched in the name alone, so a dot in a folder is not taken for an extension. Without a
    // dot, npos makes substr keep the whole name.
    std::size_t dot = name.rfind('.');
    return std::string(name.substr(0, dot)) + ".INI";
}

namespace {

// The XDG base folder: the variable when it is an absolute path, else the
// folder under the home folder.
std::string baseFolder(const char* xdgVariable, const char* home, std::string_view underHome) {
    // An empty variable fails this test too, its first character being the terminator.
    if (xdgVariable != nullptr && xdgVariable[0] == '/')
        return xdgVariable;
    if (home != nullptr && home[0] != '\0') {
        std::string folder = home;
        // Avoids a doubled slash: home "/" gives "/.config".
        if (folder.back() != '/')
            folder += '/';
        return folder + std::string(underHome);
    }
    return ".";
}

} // namespace

std::string settingsFolder(const char* xdgConfigHome, const char* home) {
    return baseFolder(xdgConfigHome, home, ".config");
}

std::string dataFolder(const char* xdgDataHome, const char* home) {
    return baseFolder(xdgDataHome, home, ".local/share");
}

std::string settingsFilePath(std::string_view programPath, const char* xdgConfigHome,
                             const char* home) {
    return settingsFolder(xdgConfigHome, home) + "/" + iniFileName(programPath);
}

std::vector<std::string> settingsFilePaths(const char* xdgConfigHome, const char* home) {
    return {settingsFilePath(kCalculatorProgram, xdgConfigHome, home),
            settingsFilePath(kCompareProgram, xdgConfigHome, home)};
}

bool makeSettingsFolder(const std::string& folder) {
    std::error_code ec;
    // The error is not looked at, since is_directory decides the result; passing ec makes both
    // calls report failure there instead of throwing.
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

} // namespace tariff
