#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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
    bool contains(std::string_view name) const;

    // Records the name; false when it is taken already.
    bool insert(std::string_view name);

    // Records and returns the base of `wanted`, or its first free "<base> (n)"
    // (as uniqueTariffName gives it).
    std::string insertUnique(std::string_view wanted);

private:
    std::unordered_set<std::string> m_folded;
    // Per folded base, the suffix number to try first: all below it are taken.
    std::unordered_map<std::string, long long> m_nextSuffix;
};

} // namespace tariff
