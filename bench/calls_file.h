#pragma once

#include <string>
#include <string_view>

namespace tariff::bench {

// A backup of `count` calls as the Android app writes it (numbers from a
// pool, every fiftieth name with an emoji, a call every three minutes on
// average, so that ten million of them end before 2100), written a block at
// a time: the emoji as the app writes it, in surrogate halves
// ("&#55357;&#56838;"), or (for expat alone, which refuses those) as the one
// reference they are mended into.
void writeCallsFile(const std::string& file, long long count, std::string_view emoji);

} // namespace tariff::bench
