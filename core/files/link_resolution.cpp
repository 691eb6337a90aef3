#include "core/files/link_resolution.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <vector>

namespace tariff {

namespace {

constexpr int kMaxLinks = 40; // the system's own limit

// The steps of a path; empty steps and "." are dropped.
void pushSteps(std::deque<std::string>& steps, const std::string& path) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from <= path.size()) {
        std::size_t slash = path.find('/', from);
        if (slash == std::string::npos)
            slash = path.size();
        std::string part = path.substr(from, slash - from);
        if (!part.empty() && part != ".")
            parts.push_back(std::move(part));
        from = slash + 1;
    }
    steps.insert(steps.begin(), parts.begin(), parts.end());
}

std::string joined(bool absolute, const std::vector<std::string>& steps) {
    std::string path = absolute ? "/" : "";
    for (const std::string& step : steps) {
        if (!path.empty() && path.back() != '/')
            path += '/';
        path += step;
    }
    return path.empty() ? std::string(".") : path;
}

// The protected_symlinks rule.
bool mayFollow(const struct stat& link, const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return false;
    const bool shared = (info.st_mode & S_ISVTX) != 0 && (info.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == info.st_uid;
}

int readLink(const std::string& path, std::string* target) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t size = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (size < 0)
            return errno;
        if (static_cast<std::size_t>(size) < buffer.size()) {
            target->assign(buffer.data(), static_cast<std::size_t>(size));
            return target->empty() ? ENOENT : 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

ResolvedPath resolveLinks(const std::string& path) {
    if (path.empty())
        return {path, ENOENT};
    if (path.size() >= PATH_MAX)
        return {path, ENAMETOOLONG};

    bool absolute = path.front() == '/';
    std::vector<std::string> done; // steps already resolved, none of them a link
    std::deque<std::string> steps;
    pushSteps(steps, path);
    int links = 0;
    while (!steps.empty()) {
        std::string step = std::move(steps.front());
        steps.pop_front();
        if (step == "..") {
            // The steps done are real folders, so their parent is lexical.
            if (!done.empty() && done.back() != "..")
                done.pop_back();
            else if (!absolute)
                done.push_back(step);
            continue;
        }
        const std::string folder = joined(absolute, done);
        const std::string candidate = (folder == "/" ? "" : folder) + "/" + step;
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) != 0) {
            const int err = errno;
            if (err == ENOENT && steps.empty()) {
                done.push_back(std::move(step)); // the file a save creates
                break;
            }
            return {path, err};
        }
        if (S_ISLNK(info.st_mode)) {
            if (++links > kMaxLinks)
                return {path, ELOOP};
            if (!mayFollow(info, folder))
                return {path, EACCES};
            std::string target;
            if (const int err = readLink(candidate, &target); err != 0)
                return {path, err};
            if (target.front() == '/') {
                absolute = true;
                done.clear();
            }
            pushSteps(steps, target);
            continue;
        }
        if (!S_ISDIR(info.st_mode) && !steps.empty())
            return {path, ENOTDIR};
        done.push_back(std::move(step));
    }
    std::string resolved = joined(absolute, done);
    // A trailing slash keeps its meaning ("this is a folder") for the open.
    if (path.back() == '/' && resolved.back() != '/')
        resolved += '/';
    return {resolved, 0};
}

} // namespace tariff
