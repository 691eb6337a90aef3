#pragma once

#include "core/plan/model_terms.h"

#include <optional>
#include <string>

namespace tariff {

// The texts of --sms and --data-mb, as a user typed them.
struct MonthlyCountOptions {
    std::optional<std::string> smsParts;  // outgoing SMS parts a month
    std::optional<std::string> megabytes; // whole megabytes a month
};

// The usage profile they give (0 for an option left out); none, the wrong
// one named on standard error, when one is no whole number up to 10^12.
std::optional<UsageProfile> readUsageProfile(const MonthlyCountOptions& options);

} // namespace tariff
