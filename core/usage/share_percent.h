#pragma once

#include "core/calc/extended.h"

#include <cstdint>
#include <string_view>

namespace tariff {

// part / whole as the percent the calculator's field `fieldName` reads when
// it is typed in (its decimals, half away from zero: 12.5 % reads 13 in a
// whole-percent field); 0 when whole is 0.
Extended sharePercent(std::uint64_t part, std::uint64_t whole, std::string_view fieldName);

} // namespace tariff
