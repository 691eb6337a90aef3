#include "core/tariff/held_terms.h"

#include "core/tariff/tariff_terms.h"

#include <algorithm>
#include <functional>

namespace tariff {

namespace {

// The rows are one array, so their addresses give the table's order.
bool beforeTerm(const std::pair<const TariffTerm*, Extended>& held, const TariffTerm* term) {
    return std::less<const TariffTerm*>{}(held.first, term);
}

} // namespace

Extended HeldTerms::value(const TariffTerm& term) const {
    const auto at = std::lower_bound(m_values.begin(), m_values.end(), &term, beforeTerm);
    return at != m_values.end() && at->first == &term ? at->second : term.defaultValue;
}

void HeldTerms::set(const TariffTerm& term, Extended value) {
    const auto at = std::lower_bound(m_values.begin(), m_values.end(), &term, beforeTerm);
    const bool kept = at != m_values.end() && at->first == &term;
    if (value == term.defaultValue) {
        if (kept)
            m_values.erase(at);
    } else if (kept) {
        at->second = value;
    } else {
        m_values.insert(at, {&term, value});
    }
}

} // namespace tariff
