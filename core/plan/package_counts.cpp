#include "core/plan/package_counts.h"

namespace tariff {

std::uint64_t pastPackage(std::uint64_t used, std::uint64_t included) {
    return used > included ? used - included : 0;
}

std::uint64_t startedSteps(std::uint64_t amount, std::uint64_t step) {
    return amount / step + (amount % step != 0 ? 1 : 0);
}

std::uint64_t startedMegabytes(std::uint64_t kilobyteThousandths) {
    return startedSteps(kilobyteThousandths, 1024 * 1000);
}

} // namespace tariff
