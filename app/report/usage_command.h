#pragma once

#include "app/report/exit_status.h"
#include "core/compare/currency.h"

#include <optional>
#include <string>
#include <vector>

namespace tariff {

// What `tariff-report usage` was given.
struct UsageOptions {
    std::string format = "text";
    std::string output;
    char decimalSeparator = ',';
    std::string currency = currencyKey(Currency::usd);
    std::string zone; // empty: TZ, else the system's
    std::string from; // "YYYY-MM-DD" or empty
    std::string to;
    std::string sim; // empty: every SIM card
    std::string columns;
    std::string dateOrder;                    // "dmy", "mdy", "ymd" or empty: the file's
    std::optional<std::string> dataMegabytes; // whole megabytes per month
    std::optional<std::string> billingDay;    // 1 … 28
    // The logs (calls, SMS backups; told by content), then the tariff files
    // from the first file that is one.
    std::vector<std::string> files;
};

// Reads the call log and the tariff files, writes the usage and the
// tariffs priced on it; messages to standard error. tzVariable is the TZ
// environment variable's value (nullptr when unset).
ExitStatus runUsage(const UsageOptions& options, const char* tzVariable);

} // namespace tariff
