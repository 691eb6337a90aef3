#pragma once

#include "core/calc/tariff_params.h"
#include "core/tariff/call_terms.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace tariff {

// A tariff as a file, a comparison and a call log's pricing hold it: its
// name, the calculator's inputs as its fields would read them, and its other
// terms. Each term's meaning is a row of the term table (tariff_terms.h).
struct NamedTariff {
    // A constructor rather than an aggregate, so the many "{name, params}"
    // of tariffs without call terms stay as they are.
    NamedTariff() = default;
    NamedTariff(std::string tariffName, const TariffParameters& values,
                const CallTerms& callTerms = {})
        : name(std::move(tariffName)), params(values), terms(callTerms) {}

    std::string name; // UTF-8
    TariffParameters params;
    CallTerms terms;
    // Its look on the comparison's chart (core/tariff_file/tariff_look.h),
    // kept for its life in a comparison; none until a comparison gives it
    // one. Not a term: it prices nothing.
    std::optional<std::size_t> look;
};

} // namespace tariff
