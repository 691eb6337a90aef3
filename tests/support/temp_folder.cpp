#include "tests/support/temp_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tariff::test {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "tariff-test-";

bool isRealFolder(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Gives every folder below (and including) folder its owner's permissions,
// so that it can be read and emptied. Files need none to be removed, and a
// link is never followed: its target may be anything on the machine.
void openUpFolders(const fs::path& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    if ((info.st_mode & S_IRWXU) != S_IRWXU)
        ::fchmodat(AT_FDCWD, folder.c_str(), (info.st_mode & 07777) | S_IRWXU, AT_SYMLINK_NOFOLLOW);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        openUpFolders(entry.path());
}

} // namespace

TempFolder::TempFolder() {
    const fs::path temp = fs::temp_directory_path();
    if (!temp.is_absolute() || temp == temp.root_path() || !isRealFolder(temp))
        throw std::runtime_error("no usable temporary folder: " + temp.string());
    m_parent = temp;
    std::string pattern = (temp / (std::string(kPrefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    // Only the folder this fixture made: still a real folder of our name,
    // directly in the temporary folder.
    if (m_path.parent_path() != m_parent || !m_path.filename().string().starts_with(kPrefix) ||
        !isRealFolder(m_path))
        return;
    openUpFolders(m_path);
    std::error_code ec;
    fs::remove_all(m_path, ec); // removes links, never what they point to
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace tariff::test
