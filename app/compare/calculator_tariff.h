#pragma once

#include "core/tariff/named_tariff.h"

#include <optional>

namespace tariff {

// The tariff the calculator last kept (its settings file, only read);
// nothing when it has kept none or its file cannot be read: a new tariff
// then starts from the starter one, and my calls name no saving against it.
std::optional<NamedTariff> calculatorTariff(char decimalSeparator);

} // namespace tariff
