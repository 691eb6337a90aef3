#pragma once

#include "calc/error.h"

namespace tariff {

// A file operation refused by the system, with the program's error code
// (2 "File not found", 3 "Invalid filename", 5 "File access denied", ...).
class FileError : public Error {
  public:
    explicit FileError(int code);
    int code() const { return m_code; }

    // The message for a code: 2, 3, 4, 5, 100, 101, 106 by name, any other
    // "I/O error <n>".
    static std::string messageFor(int code);

    // Maps a host errno seen while creating, writing or closing onto a code.
    static int codeForErrno(int err);

    // What codeForErrno gives for an errno it does not know: ERROR_GEN_FAILURE.
    static constexpr int kUnknownErrnoCode = 31;

  private:
    int m_code;
};

} // namespace tariff
