#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tariff {

// Finds entries a log holds twice (overlapping backups merged): the same
// start, type, number and duration. Only a 64-bit hash of each entry is
// kept, so the number itself never stays in memory; two different entries
// share a hash about once in 10^10 logs of a million calls.
class DuplicateCalls {
public:
    // Whether an entry with these values was seen before; remembers it.
    bool seenBefore(std::int64_t startMillis, std::uint8_t type, std::uint32_t talkSeconds,
                    std::string_view number);

private:
    void grow();

    std::vector<std::uint64_t> m_slots; // open addressing; 0 marks a free slot
    std::size_t m_used = 0;
};

} // namespace tariff
