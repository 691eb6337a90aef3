#include "core/document/recent_files.h"

#include <algorithm>

namespace tariff {

std::vector<std::string> shownRecentFiles(std::vector<std::string> stored) {
    if (stored.size() > kMaxRecentFiles)
        stored.resize(kMaxRecentFiles);
    return stored;
}

std::vector<std::string> withRecentFile(std::vector<std::string> files, const std::string& path) {
    files = shownRecentFiles(std::move(files));
    std::erase(files, path);
    files.insert(files.begin(), path);
    return shownRecentFiles(std::move(files));
}

std::vector<std::string> withoutRecentFile(std::vector<std::string> files,
                                           const std::string& path) {
    files = shownRecentFiles(std::move(files));
    std::erase(files, path);
    return files;
}

} // namespace tariff
