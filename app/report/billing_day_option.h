#pragma once

#include <optional>
#include <string>

namespace tariff {

// --billing-day: nothing when not given; false, the error told, when given
// and not a day from 1 to 28 (every month has those).
bool readBillingDay(const std::optional<std::string>& given, std::optional<unsigned>& day);

} // namespace tariff
