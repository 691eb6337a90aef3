#pragma once

#include <sys/stat.h>

#include <string>

namespace tariff {

// The new contents of a file, written into ".<name>.XXXXXX" beside it (the
// name cut to fit the system's 255 bytes) and renamed over it when complete, so that a failed or
// killed save leaves the old file whole. The twin is locked (flock) for as long as it is being
// written, which tells a save in progress from one that was killed.
class TemporaryTwin {
public:
    // Makes the twin of target, a path without links; see error().
    explicit TemporaryTwin(const std::string& target);
    // Removes the twin unless it replaced the target.
    ~TemporaryTwin();
    TemporaryTwin(const TemporaryTwin&) = delete;
    TemporaryTwin& operator=(const TemporaryTwin&) = delete;

    // 0, or the errno that kept the twin from being made.
    int error() const { return m_error; }
    // Whether that error means the folder takes no new file (no write
    // access, a read-only file system, a path too long for a twin): the
    // target can only be written in place.
    bool folderRefused() const;

    int fd() const { return m_fd; }

    // Gives the twin the old file's permission bits and owner (or, for a new
    // file, the bits the umask allows), flushes it to disk and renames it
    // over the target. Returns 0 or the errno of the step that failed; the
    // target is then as it was.
    int replaceTarget(const struct stat* old);

    // Removes the twins of target that a killed save left: regular files of
    // exactly the twin's name pattern, ours, not locked by a save in
    // progress. Links are never followed. Nothing is reported.
    static void removeLeftovers(const std::string& target);

private:
    std::string m_target;
    std::string m_folder;
    std::string m_name; // the twin's path
    int m_fd = -1;
    int m_error = 0;
    bool m_renamed = false;
};

} // namespace tariff
