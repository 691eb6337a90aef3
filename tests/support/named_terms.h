#pragma once

#include "core/tariff/named_tariff.h"
#include "core/tariff/tariff_terms.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace tariff::test {

// A term of the term table by its name, and its value.
using NamedValue = std::pair<std::string_view, Extended>;

// A tariff of those terms, by their names, so a new term moves no test's
// values; every other term has its default (0 for the calculator's inputs).
// A name the table does not have throws std::out_of_range.
inline NamedTariff tariffOf(std::string name, std::initializer_list<NamedValue> values) {
    NamedTariff tariff;
    tariff.name = std::move(name);
    for (const auto& [term, value] : values)
        tariffTerm(term).setIn(tariff, value);
    return tariff;
}

inline CallTerms callTermsOf(std::initializer_list<NamedValue> values) {
    return tariffOf({}, values).terms;
}

inline TariffParameters inputsOf(std::initializer_list<NamedValue> values) {
    return tariffOf({}, values).params;
}

} // namespace tariff::test
