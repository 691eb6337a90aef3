#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace tariff::test {

// Every entry below root as it is, links as links (never followed): a
// link's target; a file's mode, owner and bytes; a folder's or any other
// entry's mode and owner. Two snapshots are equal when nothing below root
// changed; a key missing from the earlier one was left behind.
std::map<std::filesystem::path, std::string> folderSnapshot(const std::filesystem::path& root);

} // namespace tariff::test
