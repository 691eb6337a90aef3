#include "core/files/file_replace.h"

#include "core/calc/error.h"
#include "core/files/file_access.h"
#include "core/files/link_resolution.h"
#include "core/files/readable_file.h"
#include "core/files/temporary_twin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

namespace tariff {

namespace {

// A descriptor closed at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Space for the new contents is reserved first, so that a full disk refuses
// the save before a byte of the old contents changes.
bool writeInPlace(int fd, std::string_view bytes) {
    const auto size = static_cast<off_t>(bytes.size());
    return reserveSpace(fd, size) == 0 && writeAll(fd, bytes) == 0 && ::ftruncate(fd, size) == 0 &&
           ::fsync(fd) == 0;
}

bool replaceContents(const std::string& target, std::string_view bytes) {
    const std::string folder = folderOf(target);
    struct stat old {};
    if (::lstat(target.c_str(), &old) != 0) {
        if (errno != ENOENT || !folderTakesNewFiles(folder))
            return false;
        TemporaryTwin twin(target);
        return twin.error() == 0 && writeAll(twin.fd(), bytes) == 0 &&
               twin.replaceTarget(nullptr) == 0;
    }
    if (!S_ISREG(old.st_mode) || hasNoWriteBit(old.st_mode) || ::access(target.c_str(), W_OK) != 0)
        return false;
    const Descriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
    if (file.get() < 0 || ::fstat(file.get(), &old) != 0)
        return false;
    if (!replaceKeepsAll(file.get(), old, folder))
        return writeInPlace(file.get(), bytes);
    TemporaryTwin twin(target);
    if (twin.error() != 0)
        return twin.folderRefused() && writeInPlace(file.get(), bytes);
    return writeAll(twin.fd(), bytes) == 0 && twin.replaceTarget(&old) == 0;
}

} // namespace

WholeFile readWholeFile(const std::string& path) {
    WholeFile file;
    ReadableFile source(path);
    std::vector<char> buffer(65536);
    while (const std::size_t n = source.read(buffer.data(), buffer.size()))
        file.bytes.append(buffer.data(), n);
    file.error = source.error();
    if (file.error != 0) {
        file.bytes.clear();
        return file;
    }
    file.identity = source.identity();
    return file;
}

std::optional<std::string> readFileContents(const std::string& path) {
    WholeFile file = readWholeFile(path);
    if (file.error != 0)
        return std::nullopt;
    return std::move(file.bytes);
}

bool replaceFileContents(const std::string& path, std::string_view bytes) {
    const ResolvedPath target = resolveLinks(path);
    if (target.error != 0 || !replaceContents(target.path, bytes))
        return false;
    // A save that worked clears what earlier ones, killed part-way, left.
    TemporaryTwin::removeLeftovers(target.path);
    return true;
}

void throwUnableToWrite(const std::string& path) {
    throw Error("Unable to write to " + fileNameOf(path));
}

void removeLeftoverTemporaries(const std::string& path) {
    const ResolvedPath target = resolveLinks(path);
    if (target.error == 0)
        TemporaryTwin::removeLeftovers(target.path);
}

} // namespace tariff
