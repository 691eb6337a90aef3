#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tariff {

// Characters, not bytes, of a UTF-8 text: what a terminal lines up by.
std::size_t characterCount(std::string_view utf8);

// The text with spaces in front up to `width` characters; a longer text
// whole.
std::string rightAligned(std::string_view utf8, std::size_t width);

} // namespace tariff
