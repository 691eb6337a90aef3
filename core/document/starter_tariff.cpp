#include "core/document/starter_tariff.h"

namespace tariff {

TariffParameters starterTariff() {
    TariffParameters params;
    params.exchangeRate = 90;
    params.monthlyFee = 5;
    params.incomingShare = 50;
    // Billed by the minute both ways; incoming calls free, as is usual.
    params.incoming.billingUnitSeconds = 60;
    params.outgoing.billingUnitSeconds = 60;
    params.outgoing.dayPrice = 0.05L;
    params.outgoing.nightPrice = 0.05L;
    return params;
}

} // namespace tariff
