#pragma once

#include "core/calc/extended.h"

#include <string>
#include <utility>
#include <vector>

namespace tariff {

struct TariffTerm;

// Number prefixes as a list term holds them: digits only, in the file's
// order.
using NumberPrefixes = std::vector<std::string>;

// The values of the terms that a row of the term table adds without a
// member of CallTerms of their own, so that a new term is one row. Only
// values that differ from their row's default are kept, in the table's
// order: a tariff that leaves them all at their defaults holds nothing, and
// two tariffs with the same values compare equal. A list of number prefixes
// (TermKind::Prefixes) is kept beside the numbers; its default is no prefix.
class HeldTerms {
public:
    Extended value(const TariffTerm& term) const;
    void set(const TariffTerm& term, Extended value);

    const NumberPrefixes& prefixes(const TariffTerm& term) const;
    void setPrefixes(const TariffTerm& term, NumberPrefixes prefixes);

    friend bool operator==(const HeldTerms&, const HeldTerms&) = default;

private:
    std::vector<std::pair<const TariffTerm*, Extended>> m_values;
    std::vector<std::pair<const TariffTerm*, NumberPrefixes>> m_prefixes;
};

} // namespace tariff
