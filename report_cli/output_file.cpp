#include "report_cli/output_file.h"

#include "results/block_file.h"
#include "results/file_error.h"

#include <unistd.h>

#include <cerrno>

namespace tariff {

void writeToStandardOutput(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(FileError::codeForErrno(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void writeToFile(const std::string& path, std::string_view bytes) {
    BlockFile file(path);
    file.write(bytes);
    file.close();
}

} // namespace tariff
