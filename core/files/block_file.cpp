#include "core/files/block_file.h"

#include <algorithm>

namespace tariff {

BlockFile::BlockFile(const std::string& fileName)
    : m_file(fileName, FileSave::NewFile::writtenAsItGoes) {}

// One write() per block; a short write is not a failure, so the rest follows.
void BlockFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t take = std::min(bytes.size(), kBlockSize - m_used);
        std::copy_n(bytes.data(), take, m_buffer.data() + m_used);
        m_used += take;
        bytes.remove_prefix(take);
        if (m_used == kBlockSize) {
            m_file.write(std::string_view(m_buffer.data(), m_used));
            m_used = 0;
        }
    }
}

void BlockFile::close() {
    if (m_used > 0) {
        m_file.write(std::string_view(m_buffer.data(), m_used));
        m_used = 0;
    }
    m_file.finish();
}

} // namespace tariff
