#pragma once

#include "core/files/file_save.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tariff {

// A file written the way the window's Save writes its report: a FileSave
// filled through a 128-byte buffer that goes out one whole block at a time,
// the rest on close. A new file is made at once and gets each block as it
// goes, so the blocks written before a failure stay in it; an existing one
// is left whole by a failure (see FileSave).
class BlockFile {
public:
    static constexpr std::size_t kBlockSize = 128;

    // Refuses what FileSave refuses, before changing anything.
    explicit BlockFile(const std::string& fileName);

    void write(std::string_view bytes);

    // Writes the rest of the buffer, puts the new file in place and closes;
    // checked like every block.
    void close();

private:
    FileSave m_file;
    std::array<char, kBlockSize> m_buffer{};
    std::size_t m_used = 0;
};

} // namespace tariff
