#include "core/files/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace tariff {
namespace {

struct MessageCase {
    const char* name;
    int code;
    const char* message;
};

class FileErrorMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FileErrorMessage, CarriesCodeAndExactText) {
    const MessageCase& c = GetParam();
    const FileError error(c.code);
    EXPECT_EQ(error.code(), c.code);
    EXPECT_STREQ(error.what(), c.message);
}

INSTANTIATE_TEST_SUITE_P(Codes, FileErrorMessage,
                         ::testing::Values(MessageCase{"InvalidFilename", 3, "Invalid filename"},
                                           MessageCase{"TooManyOpenFiles", 4,
                                                       "Too many open files"},
                                           MessageCase{"AccessDenied", 5, "File access denied"},
                                           MessageCase{"SharingViolation", 32, "I/O error 32"},
                                           MessageCase{"WindowsDiskFull", 112, "I/O error 112"},
                                           MessageCase{"InvalidName", 123, "I/O error 123"},
                                           MessageCase{"Zero", 0, "I/O error 0"},
                                           MessageCase{"Large", 1921, "I/O error 1921"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileErrorType, IsCaughtAsTheProgramsError) {
    try {
        throw FileError(5);
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "File access denied");
        return;
    }
    FAIL() << "FileError is not a tariff::Error";
}

struct ErrnoCase {
    const char* name;
    int err;
    int code;
};

class FileErrorFromErrno : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(FileErrorFromErrno, MapsToTheWindowsCode) {
    EXPECT_EQ(FileError::codeForErrno(GetParam().err), GetParam().code);
}

// The situations a user meets, one errno each, not the whole table again.
INSTANTIATE_TEST_SUITE_P(
    Errnos, FileErrorFromErrno,
    ::testing::Values(ErrnoCase{"MissingFolder", ENOENT, 3}, ErrnoCase{"FileAsFolder", ENOTDIR, 3},
                      ErrnoCase{"NoPermission", EACCES, 5}, ErrnoCase{"NameIsFolder", EISDIR, 5},
                      ErrnoCase{"ReadOnlyDisk", EROFS, 5},
                      ErrnoCase{"ProcessOutOfFiles", EMFILE, 4},
                      ErrnoCase{"LockHeld", EWOULDBLOCK, 32}, ErrnoCase{"Busy", EBUSY, 32},
                      ErrnoCase{"NoSpace", ENOSPC, 112}, ErrnoCase{"QuotaExceeded", EDQUOT, 112},
                      ErrnoCase{"FileSizeLimit", EFBIG, 112},
                      ErrnoCase{"NameTooLong", ENAMETOOLONG, 123},
                      ErrnoCase{"Unencodable", EILSEQ, 123}, ErrnoCase{"DeviceFault", EIO, 29},
                      ErrnoCase{"NotAnErrno", 100000, FileError::kUnknownErrnoCode}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tariff
