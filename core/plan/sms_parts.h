#pragma once

#include <cstdint>
#include <string_view>

namespace tariff {

// The parts a phone sends an SMS text in (UTF-8): a text that the GSM 7-bit
// default alphabet holds is one part up to 160 septets, else parts of 153 (a
// character of the extension table takes two septets); any other text is one
// part up to 70 UTF-16 code units, else parts of 67. An empty text is one part.
std::uint64_t smsParts(std::string_view text);

} // namespace tariff
