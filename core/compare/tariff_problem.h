#pragma once

#include "core/calc/tariff_params.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// A tariff whose calculation failed for a reason the user can mend, in
// words that say what to change, with the fields to change; the
// calculator's own message says only what the arithmetic met.
struct TariffProblem {
    std::string text;                     // UTF-8, without a full stop
    std::vector<std::string_view> fields; // the fields' names ("OutPoint"), in the window's order
};

// The problem behind a calculation's error message for these values, when
// it is known: a billing unit of 0, which divides by zero.
std::optional<TariffProblem> knownProblem(const TariffParameters& params, std::string_view error);

} // namespace tariff
