#include "results/file_error.h"

#include <cerrno>

namespace tariff {

FileError::FileError(int code) : Error(messageFor(code)), m_code(code) {}

std::string FileError::messageFor(int code) {
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    case 100:
        return "Read beyond end of file";
    case 101:
        return "Disk full";
    case 106:
        return "Invalid numeric input";
    default:
        return "I/O error " + std::to_string(code);
    }
}

// Host errno -> Windows error code, as the user would meet it there. The
// report writer only creates, locks, truncates, writes and closes, so a
// missing file can only mean a missing folder.
//
//   errno                          code  Windows name
//   ENOENT, ENOTDIR                   3  ERROR_PATH_NOT_FOUND
//   EMFILE, ENFILE                    4  ERROR_TOO_MANY_OPEN_FILES
//   EACCES, EPERM, EISDIR, EROFS      5  ERROR_ACCESS_DENIED
//   ENOMEM                            8  ERROR_NOT_ENOUGH_MEMORY
//   ENXIO, ENODEV                    21  ERROR_NOT_READY (no device behind the name)
//   EIO                              29  ERROR_WRITE_FAULT
//   EAGAIN/EWOULDBLOCK, ETXTBSY,     32  ERROR_SHARING_VIOLATION (the lock is held)
//   EBUSY
//   ENOLCK                           33  ERROR_LOCK_VIOLATION
//   EOPNOTSUPP                       50  ERROR_NOT_SUPPORTED
//   EPIPE                           109  ERROR_BROKEN_PIPE
//   ENOSPC, EDQUOT, EFBIG           112  ERROR_DISK_FULL
//   ENAMETOOLONG, EINVAL, EILSEQ    123  ERROR_INVALID_NAME (also a text the
//                                        report's character set cannot hold)
//   ELOOP                          1921  ERROR_CANT_RESOLVE_FILENAME
//   anything else                    31  ERROR_GEN_FAILURE
int FileError::codeForErrno(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return 5;
    case ENOMEM:
        return 8;
    case ENXIO:
    case ENODEV:
        return 21;
    case EIO:
        return 29;
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case ETXTBSY:
    case EBUSY:
        return 32;
    case ENOLCK:
        return 33;
    case EOPNOTSUPP:
        return 50;
    case EPIPE:
        return 109;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return 112;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return 123;
    case ELOOP:
        return 1921;
    default:
        return kUnknownErrnoCode;
    }
}

} // namespace tariff
