#pragma once

namespace tariff {

// A program about to hold a call log's numbers and names calls this first:
// a crash from then on leaves no core image of them. The core-size limit
// (RLIMIT_CORE) becomes 0, the hard limit too, so that nothing the process
// does or starts later raises it again. A core handler the system pipes
// cores to reads the same limit.
void forbidCoreImage();

} // namespace tariff
