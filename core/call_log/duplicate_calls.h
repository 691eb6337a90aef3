#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tariff {

// Finds entries a log holds twice (overlapping backups merged): the same
// start, type, number and duration. Only a 64-bit hash of each entry is
// kept, so the number itself never stays in memory; two different entries
// share a hash about once in 10^10 logs of a million calls. The hashes lie
// in 65,536 sorted buckets picked by their top 16 bits, each holding the
// other 48 bits and grown by an eighth at a time: about 7 bytes an entry,
// and no step that needs the whole set twice (10^7 entries take about
// 70 MB; a table of whole hashes took 400 MB).
class DuplicateCalls {
public:
    static constexpr std::size_t kBuckets = std::size_t{1} << 16;

    // Whether an entry with these values was seen before; remembers it.
    bool seenBefore(std::int64_t startMillis, std::uint8_t type, std::uint32_t talkSeconds,
                    std::string_view number);

    // The bytes the buckets hold room for, for the tests to bound.
    std::size_t keptBytes() const;

private:
    using Low = std::array<std::uint8_t, 6>; // a hash's low 48 bits

    bool seenBefore(std::uint64_t hash);

    std::vector<std::vector<Low>> m_buckets; // made with the first entry
};

} // namespace tariff
