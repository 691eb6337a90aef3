#pragma once

#include <cstdint>

namespace tariff {

// What a package leaves to pay for: the SMS parts (or any count) used past
// the `included` ones, 0 when the package covers them all.
std::uint64_t pastPackage(std::uint64_t used, std::uint64_t included);

// The steps a data amount past the package is sold in: every started step
// counts whole (ceil(amount / step)); a step must be at least 1.
std::uint64_t startedSteps(std::uint64_t amount, std::uint64_t step);

// The megabytes that kilobytes, in thousandths (a bill's exact volumes),
// start: 1 MB = 1024 KB, a started one whole.
std::uint64_t startedMegabytes(std::uint64_t kilobyteThousandths);

} // namespace tariff
