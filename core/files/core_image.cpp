#include "core/files/core_image.h"

#include <sys/resource.h>

namespace tariff {

void forbidCoreImage() {
    // Lowering a limit is always allowed: this cannot fail.
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
}

} // namespace tariff
