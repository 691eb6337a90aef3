#pragma once

#include "core/files/file_save.h"

#include <optional>
#include <string>
#include <string_view>

namespace tariff {

// Where a result goes, written as it is produced: standard output (path "")
// or the file -o names, through a 64 KiB buffer. Every failure is a
// FileError with the window's texts.
//
// A file is saved by FileSave, so whatever stops the run (an error, a full
// disk, the file size limit, a kill) leaves an existing file as it was and
// makes no new one:
// - a new file, or an existing one that a rename keeps whole, is written
//   into a temporary twin (".NAME.XXXXXX") renamed over the name by
//   finish(); the twins of killed runs are removed by the next one that
//   finishes;
// - an existing file that a rename would not keep (a second hard name,
//   extended attributes or an ACL, a folder that takes no new file) gets
//   its new bytes held in an unnamed file in its folder (in memory where the
//   folder takes none) and copied in by finish(), after their space is
//   reserved: a full disk fails before the old bytes are touched;
// - a named pipe or a device, like standard output, gets the bytes as they
//   come. A standard output that another process made non-blocking is
//   waited on; a reader that went away is I/O error 109.
class ResultOutput {
public:
    // May throw FileError: refusals before anything changes.
    explicit ResultOutput(std::string path);
    void write(std::string_view bytes); // throws FileError
    void finish();                      // completes the file; throws FileError
    // Destroyed without finish(): whatever the run created is removed and an
    // existing file is left as it was.

private:
    void send(std::string_view bytes);

    std::optional<FileSave> m_file; // none: standard output
    std::string m_pending;
};

} // namespace tariff
