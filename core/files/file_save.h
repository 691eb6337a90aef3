#pragma once

#include "core/files/held_bytes.h"
#include "core/files/temporary_twin.h"

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

namespace tariff {

// One save of a file by name, the way every report and result is saved:
// locked against other writers while it runs, every failure a FileError, no
// descriptor outliving it. The old contents stay whole until the new ones
// are complete, whatever stops the save:
// - an existing regular file gets them in a temporary twin that is renamed
//   over it, keeping its permission bits and owner;
// - where a rename would lose something (a second name, extended attributes
//   or ACLs, another user's file we cannot hand back, a folder that takes no
//   new file) they are held aside (HeldBytes) and copied in at finish(),
//   their space reserved first, so a full disk fails before the old bytes
//   change;
// - a named pipe or a device gets the bytes as they come.
// A name that holds no file yet is given one as `newFile` says. A finished
// save removes the twins that a killed save of the same file left.
class FileSave {
public:
    enum class NewFile {
        // Created at once and written as the bytes come: what was written
        // before a failure stays (the window's Save).
        writtenAsItGoes,
        // Written into a twin that finish() renames to the name: a failed
        // save leaves no file.
        appearsWhenComplete,
    };

    // Refuses a read-only file (5) and a file another holder has locked,
    // with flock, a POSIX (fcntl, lockf) or an open-file-description lock
    // (32), before changing anything.
    FileSave(const std::string& fileName, NewFile newFile);
    // Without finish(): the twin and the held bytes are dropped, so an
    // existing file is as it was.
    ~FileSave();
    FileSave(const FileSave&) = delete;
    FileSave& operator=(const FileSave&) = delete;

    void write(std::string_view bytes);

    // Puts the new contents in place and closes the file.
    void finish();

private:
    void open(NewFile newFile);
    void lock();
    [[noreturn]] void fail(int err);

    std::string m_target; // the path without links
    int m_fd = -1;        // the file under the name, locked while the save runs
    struct stat m_old {};
    bool m_isNew = false;                // nothing was under the name
    std::optional<TemporaryTwin> m_twin; // the new contents when the file is replaced
    std::optional<HeldBytes> m_held;     // or when it is written in place
};

} // namespace tariff
