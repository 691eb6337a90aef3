#pragma once

#include "core/plan/model_terms.h"

#include <cstdint>

namespace tariff {

// The most SMS parts and megabytes a month a usage profile holds: far past
// any phone's, and a count times a price stays exact in the extended type.
inline constexpr std::uint64_t kMostProfileCount = 1'000'000'000'000ULL;

// Data as users think of it: gigabytes with up to three decimals, held as
// whole thousandths of a gigabyte; at most kMostProfileCount megabytes.
inline constexpr int kGigabyteDecimals = 3;
inline constexpr std::uint64_t kMostDataThousandths = kMostProfileCount * 1000 / 1024;

// The whole megabytes of gigabytes given in thousandths, 1 GB = 1024 MB; a
// started megabyte counts whole, as data is sold (0,1 GB = 102,4 MB: 103).
// Integers only, so 1,5 GB is 1536 MB exactly.
std::uint64_t megabytesOfGigabytes(std::uint64_t thousandths);

// The usage profile as the comparison window keeps it: SMS parts and data
// as typed, each month.
struct TypedProfile {
    std::uint64_t smsParts = 0;
    std::uint64_t dataThousandths = 0; // of a gigabyte

    friend bool operator==(const TypedProfile&, const TypedProfile&) = default;
};

// The profile the model prices.
UsageProfile usageProfileOf(const TypedProfile& typed);

} // namespace tariff
