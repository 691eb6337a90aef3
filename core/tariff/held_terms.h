#pragma once

#include "core/calc/extended.h"

#include <utility>
#include <vector>

namespace tariff {

struct TariffTerm;

// The values of the terms that a row of the term table adds without a
// member of CallTerms of their own, so that a new term is one row. Only
// values that differ from their row's default are kept, in the table's
// order: a tariff that leaves them all at their defaults holds nothing, and
// two tariffs with the same values compare equal.
class HeldTerms {
public:
    Extended value(const TariffTerm& term) const;
    void set(const TariffTerm& term, Extended value);

    friend bool operator==(const HeldTerms&, const HeldTerms&) = default;

private:
    std::vector<std::pair<const TariffTerm*, Extended>> m_values;
};

} // namespace tariff
