#include "core/files/full_path.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

namespace tariff {

namespace {

std::string currentFolder() {
    std::vector<char> buffer(256);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr)
            return buffer.data();
        if (errno != ERANGE)
            return "/"; // only a removed folder; writing there has failed before we get here
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

std::string fullPath(const std::string& fileName) {
    std::string joined = fileName.starts_with('/') ? fileName : currentFolder() + '/' + fileName;

    std::vector<std::string_view> steps;
    std::string_view rest = joined;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (step.empty() || step == ".")
            continue;
        if (step == "..") {
            if (!steps.empty()) // above the root is still the root
                steps.pop_back();
            continue;
        }
        steps.push_back(step);
    }

    std::string result;
    for (const auto step : steps) {
        result += '/';
        result += step;
    }
    // A name typed with a trailing slash keeps it, as the Windows service does.
    if (result.empty() || fileName.ends_with('/'))
        result += '/';
    return result;
}

} // namespace tariff
