#pragma once

#include "core/plan/model_terms.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tariff {

// The texts of --sms and --data-mb, as a user typed them.
struct MonthlyCountOptions {
    std::optional<std::string> smsParts;  // outgoing SMS parts a month
    std::optional<std::string> megabytes; // whole megabytes a month
};

// One such option (`option` its name, `what` its unit's words): nothing when
// not given; false, the text named on standard error, when it is no whole
// number up to 10^12.
bool readMonthlyCount(const std::optional<std::string>& given, std::string_view option,
                      std::string_view what, std::optional<std::uint64_t>& count);

// The usage profile they give (0 for an option left out); none, the wrong
// one named on standard error, when one is no whole number up to 10^12.
std::optional<UsageProfile> readUsageProfile(const MonthlyCountOptions& options);

} // namespace tariff
