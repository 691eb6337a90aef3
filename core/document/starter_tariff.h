#pragma once

#include "core/calc/tariff_params.h"

namespace tariff {

// The values a new tariff starts from when the calculator has kept none: a
// plain per-minute tariff a newcomer sees a line for at once (a tariff of
// zeros only fails, its billing units being zero), to be typed over.
TariffParameters starterTariff();

} // namespace tariff
