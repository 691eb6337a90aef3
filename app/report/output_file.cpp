#include "app/report/output_file.h"

#include "core/files/file_access.h"
#include "core/files/file_error.h"

#include <unistd.h>

namespace tariff {

namespace {

// Large enough that a result of hundreds of megabytes takes few system
// calls, small enough to hold while a pipe's reader catches up.
constexpr std::size_t kBufferSize = 1 << 16;

} // namespace

ResultOutput::ResultOutput(std::string path) {
    if (!path.empty())
        m_file.emplace(path, FileSave::NewFile::appearsWhenComplete);
    m_pending.reserve(kBufferSize);
}

void ResultOutput::write(std::string_view bytes) {
    if (m_pending.size() + bytes.size() <= kBufferSize) {
        m_pending += bytes;
        return;
    }
    send(m_pending);
    m_pending.clear();
    if (bytes.size() >= kBufferSize)
        send(bytes);
    else
        m_pending = bytes;
}

void ResultOutput::finish() {
    send(m_pending);
    m_pending.clear();
    if (m_file)
        m_file->finish();
}

void ResultOutput::send(std::string_view bytes) {
    if (m_file)
        m_file->write(bytes);
    else if (const int err = writeAll(STDOUT_FILENO, bytes); err != 0)
        throw FileError(FileError::codeForErrno(err));
}

} // namespace tariff
