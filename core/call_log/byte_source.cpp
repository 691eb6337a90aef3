#include "core/call_log/byte_source.h"

#include "core/files/file_error.h"
#include "core/files/readable_file.h"

#include <algorithm>

namespace tariff {

std::string_view FileBytes::next() {
    const std::size_t n = m_file.read(m_buffer.data(), m_buffer.size());
    if (m_file.error() != 0)
        throw FileError(FileError::codeForReading(m_file.error()));
    return std::string_view(m_buffer.data(), n);
}

std::string_view MemoryBytes::next() {
    const std::string_view block = m_rest.substr(0, std::min(m_blockSize, m_rest.size()));
    m_rest.remove_prefix(block.size());
    return block;
}

std::string_view PeekedBytes::next() {
    if (!m_peekedGiven) {
        m_peekedGiven = true;
        if (!m_peeked.empty())
            return m_peeked;
    }
    return m_rest.next();
}

std::string_view ReplayedBytes::next() {
    if (m_lineBreaks > 0) {
        static const std::string kBreaks(FileBytes::kBlockSize, '\n');
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(m_lineBreaks, kBreaks.size()));
        m_lineBreaks -= n;
        return std::string_view(kBreaks).substr(0, n);
    }
    if (!m_peekedGiven) {
        m_peekedGiven = true;
        if (!m_peeked.empty())
            return m_peeked;
    }
    return m_rest.next();
}

} // namespace tariff
