#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tariff::test {

// A fresh folder under the system's temporary folder, removed with its
// contents when the test ends. Folders inside get their owner's permissions
// back first so that they can be emptied; no symbolic link is followed, so
// nothing outside the folder changes. It works only inside the temporary
// folder: an unusable one (not an absolute folder, or the root) is refused
// when the fixture is made, and a folder that is no longer where it was
// made is left alone.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(std::string_view name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_parent; // the temporary folder, as made
    std::filesystem::path m_path;
};

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, std::string_view bytes);

} // namespace tariff::test
