#pragma once

#include "core/calc/error.h"

namespace tariff {

// A file operation refused by the system, with the program's error code:
// the Windows API's code for the same situation.
class FileError : public Error {
public:
    static constexpr int kFileNotFound = 2;     // "File not found": reading a file
    static constexpr int kPathNotFound = 3;     // "Invalid filename"
    static constexpr int kTooManyOpenFiles = 4; // "Too many open files"
    static constexpr int kAccessDenied = 5;     // "File access denied"
    static constexpr int kNotEnoughMemory = 8;
    static constexpr int kNotReady = 21; // no device behind the name
    static constexpr int kWriteFault = 29;
    static constexpr int kGeneralFailure = 31;
    static constexpr int kSharingViolation = 32; // another holder has locked the file
    static constexpr int kLockViolation = 33;
    static constexpr int kNotSupported = 50;
    static constexpr int kBrokenPipe = 109;
    static constexpr int kDiskFull = 112;
    static constexpr int kInvalidName = 123;        // also a text the code page lacks
    static constexpr int kCannotResolveName = 1921; // too many links on the way
    // What codeForErrno gives for an errno it does not know.
    static constexpr int kUnknownErrnoCode = kGeneralFailure;

    explicit FileError(int code);
    int code() const { return m_code; }

    // The message for a code: 3, 4 and 5 by name, any other "I/O error <n>".
    static std::string messageFor(int code);

    // Maps a host errno seen while resolving, creating, locking, writing,
    // renaming or closing a file onto a code.
    static int codeForErrno(int err);

    // The same for a file being read, where a missing one is "File not
    // found".
    static int codeForReading(int err);

private:
    int m_code;
};

} // namespace tariff
