#pragma once

#include <string>
#include <string_view>

namespace tariff {

// "tariff" -> "tariff.INI", "My.Rates.exe" -> "My.Rates.INI": the part after
// the last "." is replaced by "INI"; a name without one gets ".INI".
std::string iniFileName(std::string_view programPath);

// $XDG_CONFIG_HOME when set, non-empty and absolute, else $HOME/.config.
// The environment is passed in; nothing here reads it.
std::string settingsFolder(const char* xdgConfigHome, const char* home);

} // namespace tariff
