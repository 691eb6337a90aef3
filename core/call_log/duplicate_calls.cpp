#include "core/call_log/duplicate_calls.h"

#include <utility>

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

} // namespace

bool DuplicateCalls::seenBefore(std::int64_t startMillis, std::uint8_t type,
                                std::uint32_t talkSeconds, std::string_view number) {
    std::uint64_t hash = fnv(kFnvOffset, static_cast<std::uint64_t>(startMillis));
    hash = fnv(hash, (static_cast<std::uint64_t>(type) << 32) | talkSeconds);
    hash = mixed(fnv(hash, number));
    if (hash == 0)
        hash = 1;
    if ((m_used + 1) * 2 > m_slots.size())
        grow();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        if (m_slots[i] == hash)
            return true;
        if (m_slots[i] == 0) {
            m_slots[i] = hash;
            ++m_used;
            return false;
        }
    }
}

void DuplicateCalls::grow() {
    std::vector<std::uint64_t> old(m_slots.empty() ? 1024 : m_slots.size() * 2, 0);
    std::swap(old, m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const std::uint64_t hash : old) {
        if (hash == 0)
            continue;
        std::size_t i = hash & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = hash;
    }
}

} // namespace tariff
