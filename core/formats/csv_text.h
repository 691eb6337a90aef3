#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// One record of RFC 4180 text: fields joined by ",", a field that holds ",",
// a double quote, CR or LF in double quotes (its quotes doubled), CR LF at
// the end.
std::string csvRecord(const std::vector<std::string_view>& fields);

// A text a user gave (a tariff's name) as a field of csvRecord: valid UTF-8
// (validUtf8), and with an apostrophe in front when it begins with a
// character that makes a spreadsheet run the field as a formula ("=", "+",
// "-", "@", TAB or CR). Only such texts: a number field such as "-1,0" is
// never passed through it, so it stays a number.
std::string csvUserText(std::string_view text);

} // namespace tariff
