#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// The calculator's program name. The calculator names its settings file after
// the program actually running (a renamed copy keeps its own file); the
// command line and the comparison window read the file of this name.
inline constexpr std::string_view kCalculatorProgram = "tariff";
// The comparison window's, whose settings file lies beside the calculator's.
inline constexpr std::string_view kCompareProgram = "tariff-compare";

// "tariff" -> "tariff.INI", "My.Rates.exe" -> "My.Rates.INI": the folder is
// dropped, the part after the last "." is replaced by "INI"; a name without
// one gets ".INI".
std::string iniFileName(std::string_view programPath);

// $XDG_CONFIG_HOME when set, non-empty and absolute, else $HOME/.config; with
// no usable home either, the current folder ("."). The environment is passed
// in; nothing here reads it.
std::string settingsFolder(const char* xdgConfigHome, const char* home);

// The same rule for data kept between runs: $XDG_DATA_HOME, else
// $HOME/.local/share, else the current folder.
std::string dataFolder(const char* xdgDataHome, const char* home);

// The settings file of the program at programPath: iniFileName in
// settingsFolder.
std::string settingsFilePath(std::string_view programPath, const char* xdgConfigHome,
                             const char* home);

// Both programs' settings files, the calculator's first: what no output of
// either program may replace.
std::vector<std::string> settingsFilePaths(const char* xdgConfigHome, const char* home);

// Creates the folder and its parents when missing. Returns whether it exists
// as a folder afterwards; a folder that cannot be made shows up later as the
// settings file's write error, so nothing is thrown here.
bool makeSettingsFolder(const std::string& folder);

} // namespace tariff
