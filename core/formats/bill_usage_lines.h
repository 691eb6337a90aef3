#pragma once

#include "core/usage/usage_report.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tariff {

// What the usage outputs say of the operator's bills given: the rows read by
// kind, those left out, the fees and options listed apart (not priced),
// which source the calls and SMS of the bills' days came from, and the
// mobile data by billing month. Nothing without a bill.

// Russian lines of the summary.
std::vector<std::string> billSummaryLines(const UsageReport& report);

// The "bill" object of the JSON; null without a bill.
nlohmann::ordered_json billUsageJson(const UsageReport& report);

// The counts as CSV rows: a key ("outgoingCall", "unreadable",
// "zeroLengthCalls", …) and its number.
std::vector<std::pair<std::string, std::uint64_t>> billCsvCounts(const UsageReport& report);

} // namespace tariff
