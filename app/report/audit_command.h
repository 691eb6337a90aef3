#pragma once

#include "app/report/exit_status.h"

#include <optional>
#include <string>

namespace tariff {

// What `tariff-report audit` was given.
struct AuditOptions {
    std::string format = "text";
    std::string output;
    char decimalSeparator = ',';
    std::string tariffName;                // empty: the file's first tariff
    std::optional<std::string> currency;   // the bill's; by default the tariff's
    std::optional<std::string> billingDay; // 1 … 28
    std::string bill;
    std::string tariffFile;
};

// Holds every row of the bill against the tariff and writes the rows that
// differ, those the tariff does not price and the totals; messages to
// standard error. Success when no row differs, differences (1) when some
// do.
ExitStatus runAudit(const AuditOptions& options);

} // namespace tariff
