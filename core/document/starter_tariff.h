#pragma once

#include "core/tariff/named_tariff.h"

namespace tariff {

// The tariff a new one starts from when the calculator has kept none: a
// package tariff in rubles, as operators sell them today, whose line a
// newcomer sees at once (a tariff of zeros only fails, its billing units
// being zero), to be typed over. Its name is empty.
NamedTariff starterTariff();

} // namespace tariff
