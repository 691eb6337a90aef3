#pragma once

namespace tariff {

// What tariff-report tells the script that ran it.
enum class ExitStatus : int {
    success = 0,
    calculationError = 1, // the rows done before it are still written
    partialLog = 1,       // a call log read only up to a break: what was read is written
    differences = 1,      // an audited bill holds charges that differ from its tariff
    usageError = 2,
    fileError = 3, // a tariff file cannot be read, the output cannot be written, or memory ran out
};

} // namespace tariff
