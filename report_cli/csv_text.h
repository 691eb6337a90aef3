#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// One record of RFC 4180 text: fields joined by ",", a field that holds ",",
// a double quote, CR or LF in double quotes (its quotes doubled), CR LF at
// the end.
std::string csvRecord(const std::vector<std::string_view>& fields);

} // namespace tariff
