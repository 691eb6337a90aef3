#include "core/tariff_file/tariff_names.h"

#include "core/settings/ini_text.h"
#include "core/tariff_file/tariff_file_writer.h"

#include <cstring>
#include <utility>

namespace tariff {

namespace {

constexpr std::string_view kFallbackName = "Тариф";

std::string suffixed(const std::string& base, long long n) {
    return base + " (" + std::to_string(n) + ")";
}

} // namespace

std::string tariffNameBase(std::string_view wanted) {
    std::string base;
    base.reserve(wanted.size());
    for (char c : wanted) {
        if (c == '\n')
            base += ' ';
        else if (c != ']' && c != '\r')
            base += c;
    }
    base = std::string(trimIniBlanks(base));
    return isTariffSectionName(base) ? base : std::string(kFallbackName);
}

std::string uniqueTariffName(std::string_view wanted,
                             const std::function<bool(std::string_view)>& taken) {
    const std::string base = tariffNameBase(wanted);
    std::string name = base;
    for (long long n = 2; taken(name); ++n)
        name = suffixed(base, n);
    return name;
}

void TariffNames::reserve(std::size_t count) {
    grow(count);
}

std::size_t TariffNames::slotOf(std::string_view folded, std::size_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (!slot.used())
            return i;
        if (slot.hash != hash)
            continue;
        std::size_t size = 0;
        std::memcpy(&size, m_folded.data() + slot.start - 1, sizeof size);
        if (std::string_view(m_folded).substr(slot.start - 1 + sizeof size, size) == folded)
            return i;
    }
}

// At most half the slots used, so a search ends soon.
void TariffNames::grow(std::size_t count) {
    std::size_t size = 16;
    while (size < 2 * count)
        size *= 2;
    if (size <= m_slots.size())
        return;
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(size));
    const std::size_t mask = size - 1;
    for (const Slot& slot : old) {
        if (!slot.used())
            continue;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].used())
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

std::string_view TariffNames::folded(std::string_view name) const {
    foldIniName(name, m_scratch);
    return m_scratch;
}

bool TariffNames::contains(std::string_view name) const {
    if (m_slots.empty())
        return false;
    const std::string_view key = folded(name);
    return m_slots[slotOf(key, std::hash<std::string_view>{}(key))].used();
}

bool TariffNames::insert(std::string_view name) {
    grow(m_count + 1);
    const std::string_view key = folded(name);
    const std::size_t hash = std::hash<std::string_view>{}(key);
    Slot& slot = m_slots[slotOf(key, hash)];
    if (slot.used())
        return false;
    slot = {hash, m_folded.size() + 1};
    const std::size_t size = key.size();
    m_folded.append(reinterpret_cast<const char*>(&size), sizeof size).append(key);
    ++m_count;
    return true;
}

std::string TariffNames::insertUnique(std::string_view wanted) {
    const std::string base = tariffNameBase(wanted);
    if (insert(base))
        return base;
    // Names are only ever added, so a suffix found taken once stays taken:
    // starting where the last search for this base ended keeps a file of many
    // sections of one name linear.
    long long& next = m_nextSuffix.try_emplace(foldedIniName(base), 2).first->second;
    std::string name = suffixed(base, next);
    while (!insert(name))
        name = suffixed(base, ++next);
    ++next;
    return name;
}

} // namespace tariff
