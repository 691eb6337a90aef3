#include "core/call_log/duplicate_calls.h"

#include <algorithm>
#include <array>

namespace tariff {

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t fnv(std::uint64_t hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
    return hash;
}

std::uint64_t fnv(std::uint64_t hash, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= value & 0xFF;
        hash *= kFnvPrime;
        value >>= 8;
    }
    return hash;
}

// Spreads FNV's bits over the whole word before they pick a slot.
std::uint64_t mixed(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return x;
}

// The low 48 bits as a number, in the bytes' order of a little-endian one.
std::uint64_t lowBits(const std::array<std::uint8_t, 6>& low) {
    std::uint64_t value = 0;
    for (std::size_t i = 6; i-- > 0;)
        value = value << 8 | low[i];
    return value;
}

std::array<std::uint8_t, 6> lowBytes(std::uint64_t hash) {
    std::array<std::uint8_t, 6> low{};
    for (std::size_t i = 0; i < 6; ++i, hash >>= 8)
        low[i] = static_cast<std::uint8_t>(hash & 0xFF);
    return low;
}

} // namespace

bool DuplicateCalls::seenBefore(std::int64_t startMillis, std::uint8_t type,
                                std::uint32_t talkSeconds, std::string_view number) {
    std::uint64_t hash = fnv(kFnvOffset, static_cast<std::uint64_t>(startMillis));
    hash = fnv(hash, (static_cast<std::uint64_t>(type) << 32) | talkSeconds);
    return seenBefore(mixed(fnv(hash, number)));
}

bool DuplicateCalls::seenBefore(std::uint64_t hash) {
    if (m_buckets.empty())
        m_buckets.resize(kBuckets);
    std::vector<Low>& bucket = m_buckets[hash >> 48];
    const std::uint64_t low = hash & ((std::uint64_t{1} << 48) - 1);
    // The low bits are spread evenly, so the place is near its share of the
    // bucket: a step or two from there, within a cache line or two, where a
    // binary search would touch several.
    std::size_t i = static_cast<std::size_t>(((low >> 16) * bucket.size()) >> 32);
    while (i < bucket.size() && lowBits(bucket[i]) < low)
        ++i;
    while (i > 0 && lowBits(bucket[i - 1]) >= low)
        --i;
    const auto at = bucket.begin() + static_cast<std::ptrdiff_t>(i);
    if (at != bucket.end() && lowBits(*at) == low)
        return true;
    if (bucket.size() == bucket.capacity()) {
        // An eighth more: the buckets grow together, so doubling would
        // leave half of all of them empty at once.
        const std::size_t index = static_cast<std::size_t>(at - bucket.begin());
        bucket.reserve(bucket.capacity() + std::max<std::size_t>(4, bucket.capacity() / 8));
        bucket.insert(bucket.begin() + static_cast<std::ptrdiff_t>(index), lowBytes(low));
        return false;
    }
    bucket.insert(at, lowBytes(low));
    return false;
}

std::size_t DuplicateCalls::keptBytes() const {
    std::size_t bytes = m_buckets.capacity() * sizeof(std::vector<Low>);
    for (const std::vector<Low>& bucket : m_buckets)
        bytes += bucket.capacity() * sizeof(Low);
    return bytes;
}

} // namespace tariff
