#include "core/plan/number_classes.h"

#include "core/calc/error.h"
#include "core/plan/free_numbers.h"

#include <algorithm>

namespace tariff {

NumberClasses::NumberClasses(const std::vector<std::vector<std::string>>& prefixLists) {
    for (const std::vector<std::string>& list : prefixLists) {
        const bool hasPrefix =
            std::any_of(list.begin(), list.end(), [](const std::string& p) { return !p.empty(); });
        if (hasPrefix && std::find(m_lists.begin(), m_lists.end(), list) == m_lists.end())
            m_lists.push_back(list);
    }
    const std::vector<bool> none(m_lists.size(), false);
    m_classOf.emplace(none, 0);
    m_matches.push_back(none);
}

std::uint8_t NumberClasses::classify(std::string_view number) {
    if (m_lists.empty())
        return 0;
    const std::string digits = comparedDigits(number);
    std::vector<bool> matches(m_lists.size());
    for (std::size_t i = 0; i < m_lists.size(); ++i)
        matches[i] = startsWithAny(digits, m_lists[i]);
    const auto found = m_classOf.find(matches);
    if (found != m_classOf.end())
        return found->second;
    if (m_matches.size() == kMostClasses)
        throw Error("Слишком много разных сочетаний бесплатных номеров в тарифах (больше " +
                    std::to_string(kMostClasses) + "): уменьшите число списков FreeNumbers.");
    const auto added = static_cast<std::uint8_t>(m_matches.size());
    m_classOf.emplace(matches, added);
    m_matches.push_back(std::move(matches));
    return added;
}

std::uint64_t NumberClasses::freeClasses(const std::vector<std::string>& prefixes) const {
    const auto list = std::find(m_lists.begin(), m_lists.end(), prefixes);
    if (list == m_lists.end())
        return 0;
    const auto at = static_cast<std::size_t>(list - m_lists.begin());
    std::uint64_t classes = 0;
    for (std::size_t c = 0; c < m_matches.size(); ++c)
        if (m_matches[c][at])
            classes |= std::uint64_t{1} << c;
    return classes;
}

} // namespace tariff
