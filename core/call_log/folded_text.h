#pragma once

#include <string>
#include <string_view>

namespace tariff {

// A column name or a word from a log, compared without regard to case:
// UTF-8 with ASCII and Russian letters in lower case, "ё" as "е", spaces,
// tabs and quotes around it dropped.
std::string foldedText(std::string_view utf8);

} // namespace tariff
