#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tariff {

// A file written the way the report is: created or replaced, locked against
// other writers, filled through a 128-byte buffer that goes out one whole
// block at a time, the rest on close. Every failure throws FileError and
// leaves what already reached the file; the descriptor never outlives it.
class BlockFile {
  public:
    static constexpr std::size_t kBlockSize = 128;

    // Refuses a read-only file (5) and a file another holder has locked (32)
    // before changing it; then empties it.
    explicit BlockFile(const std::string& fileName);
    ~BlockFile();
    BlockFile(const BlockFile&) = delete;
    BlockFile& operator=(const BlockFile&) = delete;

    void write(std::string_view bytes);

    // Writes the rest of the buffer and closes; checked like every block.
    void close();

  private:
    void writeOut(const char* data, std::size_t size);
    [[noreturn]] void fail(int err);

    int m_fd = -1;
    std::array<char, kBlockSize> m_buffer{};
    std::size_t m_used = 0;
};

} // namespace tariff
