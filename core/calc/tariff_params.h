#pragma once

#include "core/calc/extended.h"

namespace tariff {

// The calculator's inputs, as the cost model reads them. Their names,
// captions, units and decimals are rows of the tariff's term table
// (core/tariff/tariff_terms.h), which ties its count to this struct.

// The terms of one direction of calls, incoming or outgoing.
struct DirectionTariff {
    Extended billingUnitSeconds = 0;
    Extended dayPrice = 0;   // dollars per billing unit
    Extended nightPrice = 0; // dollars per billing unit
    Extended nightShare = 0; // percent of the talk
    Extended graceShare = 0; // percent of the talk inside the free grace interval
};

struct TariffParameters {
    Extended exchangeRate = 0;  // rubles per dollar
    Extended monthlyFee = 0;    // dollars
    Extended incomingShare = 0; // percent of all talk
    DirectionTariff incoming;
    DirectionTariff outgoing;
};

} // namespace tariff
