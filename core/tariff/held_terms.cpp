#include "core/tariff/held_terms.h"

#include "core/tariff/tariff_terms.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace tariff {

namespace {

// The rows are one array, so their addresses give the table's order.
template <typename Value>
bool beforeTerm(const std::pair<const TariffTerm*, Value>& held, const TariffTerm* term) {
    return std::less<const TariffTerm*>{}(held.first, term);
}

// Kept in the table's order; the default is not kept.
template <typename Value>
void keep(std::vector<std::pair<const TariffTerm*, Value>>& values, const TariffTerm& term,
          Value value, bool isDefault) {
    const auto at = std::lower_bound(values.begin(), values.end(), &term, beforeTerm<Value>);
    const bool kept = at != values.end() && at->first == &term;
    if (isDefault) {
        if (kept)
            values.erase(at);
    } else if (kept) {
        at->second = std::move(value);
    } else {
        values.insert(at, {&term, std::move(value)});
    }
}

const NumberPrefixes kNoPrefixes;

} // namespace

Extended HeldTerms::value(const TariffTerm& term) const {
    const auto at = std::lower_bound(m_values.begin(), m_values.end(), &term, beforeTerm<Extended>);
    return at != m_values.end() && at->first == &term ? at->second : term.defaultValue;
}

void HeldTerms::set(const TariffTerm& term, Extended value) {
    keep(m_values, term, value, value == term.defaultValue);
}

const NumberPrefixes& HeldTerms::prefixes(const TariffTerm& term) const {
    const auto at =
        std::lower_bound(m_prefixes.begin(), m_prefixes.end(), &term, beforeTerm<NumberPrefixes>);
    return at != m_prefixes.end() && at->first == &term ? at->second : kNoPrefixes;
}

void HeldTerms::setPrefixes(const TariffTerm& term, NumberPrefixes prefixes) {
    const bool none = prefixes.empty();
    keep(m_prefixes, term, std::move(prefixes), none);
}

} // namespace tariff
