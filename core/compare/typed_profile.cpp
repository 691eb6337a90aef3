#include "core/compare/typed_profile.h"

namespace tariff {

std::uint64_t megabytesOfGigabytes(std::uint64_t thousandths) {
    // t × 1024 / 1000 = t × 128 / 125, rounded up.
    return (thousandths * 128 + 124) / 125;
}

UsageProfile usageProfileOf(const TypedProfile& typed) {
    return {typed.smsParts, megabytesOfGigabytes(typed.dataThousandths)};
}

} // namespace tariff
