#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tariff {

// A tariff's look on the comparison's chart (its line's colour and dash) is
// kept with it in a tariff file, so that it keeps its colour for its life in
// the comparison, as an optional key of its section, "Colour=N", N from 1 to
// kLookCount. Inside the program looks are numbered from 0.
inline constexpr std::size_t kLookCount = 100;
inline constexpr std::string_view kLookKey = "Colour";

// The look a key's value gives: "1" to "100", digits only, as 0 to 99;
// nothing for any other text.
std::optional<std::size_t> lookNumber(std::string_view text);

// The key's value for a look below kLookCount.
std::string lookText(std::size_t look);

} // namespace tariff
