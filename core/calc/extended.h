#pragma once

#include <limits>

namespace tariff {

// All arithmetic is done in the x87 80-bit format; the digits the program
// shows depend on its 64-bit significand.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "long double must be the x87 80-bit extended type");

} // namespace tariff
