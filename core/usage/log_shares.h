#pragma once

#include "core/calc/extended.h"
#include "core/calc/tariff_params.h"
#include "core/usage/call_replay.h"

namespace tariff {

// A tariff's shares as its calls give them, each the whole percent the
// calculator's field reads, so the user can type them in and see the same
// digits. A direction without calls has shares 0.
struct LogShares {
    Extended incoming = 0; // incoming seconds / all seconds
    Extended incomingNight = 0;
    Extended outgoingNight = 0;
    Extended incomingGrace = 0;
    Extended outgoingGrace = 0;
};

LogShares logShares(const TariffTally& tally);

// The parameters with their five shares replaced by the log's.
TariffParameters withLogShares(TariffParameters params, const LogShares& shares);

} // namespace tariff
