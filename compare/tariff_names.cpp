#include "compare/tariff_names.h"

#include "compare/tariff_file_writer.h"
#include "settings/ini_text.h"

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

bool TariffNames::contains(std::string_view name) const {
    return m_folded.contains(foldedIniName(name));
}

bool TariffNames::insert(std::string_view name) {
    return m_folded.insert(foldedIniName(name)).second;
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
