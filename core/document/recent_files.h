#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tariff {

// The recent files of the comparison window's menu, most recent first.

inline constexpr std::size_t kMaxRecentFiles = 8;

// The first kMaxRecentFiles of a stored list: a longer one, written by hand
// or by another program, neither slows the start nor floods the menu.
std::vector<std::string> shownRecentFiles(std::vector<std::string> stored);

// The list with the file put first, once, and no longer than kMaxRecentFiles.
std::vector<std::string> withRecentFile(std::vector<std::string> files, const std::string& path);

// The list without the file (one that is gone, by the user's choice).
std::vector<std::string> withoutRecentFile(std::vector<std::string> files, const std::string& path);

} // namespace tariff
