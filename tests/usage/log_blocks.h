#pragma once

#include "core/call_log/call_log.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tariff::test {

// A log read whole and in blocks of 1 to 8 bytes, so that a block's end
// falls anywhere in it.
inline constexpr std::array<std::size_t, 9> kBlockSizes = {65536, 1, 2, 3, 4, 5, 6, 7, 8};

// A log refused with its message, and the line where reading stopped.
struct RefusedCase {
    std::string name;
    std::string bytes;
    std::string message;
    std::uint64_t line;
};

// That the log is refused, in any blocks, with the message and its line.
inline void expectRefused(std::string_view bytes, const CallLogOptions& options,
                          const std::string& message, std::uint64_t line) {
    for (const std::size_t size : kBlockSizes) {
        try {
            readCallLogBytes(bytes, options, size);
            ADD_FAILURE() << "read in blocks of " << size;
        } catch (const CallLogError& e) {
            EXPECT_EQ(std::string(e.what()), message) << "blocks of " << size;
            EXPECT_EQ(e.line(), line) << "blocks of " << size;
        }
    }
}

} // namespace tariff::test
