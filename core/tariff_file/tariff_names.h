#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tariff {

// Names of the tariffs of one comparison: every one a section name that reads
// back (isTariffSectionName), no two alike without regard to ASCII letter
// case, as a tariff file needs them.

// What is left of a wanted name for a section: "]" and CR removed, line
// breaks made spaces, blanks around it removed; «Тариф» when nothing usable
// is left.
std::string tariffNameBase(std::string_view wanted);

// The base of `wanted`, or, when `taken` says that is used, the first of
// "<base> (2)", "<base> (3)", ... that is not.
std::string uniqueTariffName(std::string_view wanted,
                             const std::function<bool(std::string_view)>& taken);

// The names given so far, for reading or writing many tariffs in linear time.
class TariffNames {
public:
    // Room for this many names without rehashing.
    void reserve(std::size_t count);

    bool contains(std::string_view name) const;

    // Records the name; false when it is taken already.
    bool insert(std::string_view name);

    // Records and returns the base of `wanted`, or its first free "<base> (n)"
    // (as uniqueTariffName gives it).
    std::string insertUnique(std::string_view wanted);

private:
    // An open-addressing table over one buffer of the folded names: a
    // million names take a few allocations, not two million, and a lookup
    // touches one small slot of the table.
    struct Slot {
        std::size_t hash = 0;
        std::size_t start = 0; // 1 + where the name's entry begins in m_folded; 0: free
        bool used() const { return start != 0; }
    };
    // The slot holding the folded name, or the empty one where it would go.
    std::size_t slotOf(std::string_view folded, std::size_t hash) const;
    void grow(std::size_t count);
    // The name as sameIniName compares it, in m_scratch.
    std::string_view folded(std::string_view name) const;

    // Every folded name, one after another, each after its size.
    std::string m_folded;
    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
    mutable std::string m_scratch;
    // Per folded base, the suffix number to try first: all below it are taken.
    std::unordered_map<std::string, long long> m_nextSuffix;
};

} // namespace tariff
