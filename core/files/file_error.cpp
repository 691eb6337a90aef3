#include "core/files/file_error.h"

#include <cerrno>

namespace tariff {

FileError::FileError(int code) : Error(messageFor(code)), m_code(code) {}

// Only the codes our file operations can meet are named: the Windows
// runtime's names for 100, 101 and 106 belong to reading past the end and to
// number input, which nothing here produces.
std::string FileError::messageFor(int code) {
    switch (code) {
    case kFileNotFound:
        return "File not found";
    case kPathNotFound:
        return "Invalid filename";
    case kTooManyOpenFiles:
        return "Too many open files";
    case kAccessDenied:
        return "File access denied";
    default:
        return "I/O error " + std::to_string(code);
    }
}

// Host errno -> Windows error code, as the user would meet it there. A save
// resolves links, creates, locks, truncates, writes, renames and closes, so
// a missing file can only mean a missing folder.
int FileError::codeForReading(int err) {
    return err == ENOENT ? kFileNotFound : codeForErrno(err);
}

int FileError::codeForErrno(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return kPathNotFound;
    case EMFILE:
    case ENFILE:
        return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return kAccessDenied;
    case ENOMEM:
        return kNotEnoughMemory;
    case ENXIO:
    case ENODEV:
        return kNotReady;
    case EIO:
        return kWriteFault;
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case ETXTBSY:
    case EBUSY:
        return kSharingViolation;
    case ENOLCK:
        return kLockViolation;
    case EOPNOTSUPP:
        return kNotSupported;
    case EPIPE:
        return kBrokenPipe;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kDiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return kInvalidName;
    case ELOOP:
        return kCannotResolveName;
    default:
        return kUnknownErrnoCode;
    }
}

} // namespace tariff
