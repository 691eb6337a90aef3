#pragma once

#include "core/calc/tariff_params.h"
#include "core/results/result_table.h"

namespace tariff::test {

// Fee 10, half the talk incoming; outgoing 0.09 a minute, incoming 10 % free
// at 0.05 a half-minute: 10 + 0.09 dollars a minute, 19.0 for 100 minutes.
inline TariffParameters workedExample(Extended rate = 28.2L) {
    TariffParameters p;
    p.exchangeRate = rate;
    p.monthlyFee = 10;
    p.incomingShare = 50;
    p.outgoing = {.billingUnitSeconds = 60,
                  .dayPrice = 0.1L,
                  .nightPrice = 0.05L,
                  .nightShare = 20,
                  .graceShare = 0};
    p.incoming = {.billingUnitSeconds = 30,
                  .dayPrice = 0.05L,
                  .nightPrice = 0.05L,
                  .nightShare = 0,
                  .graceShare = 10};
    return p;
}

// Fee plus a flat price per minute: talk all outgoing, one unit a minute.
inline TariffParameters flat(Extended fee, Extended perMinute, Extended rate = 30) {
    TariffParameters p;
    p.exchangeRate = rate;
    p.monthlyFee = fee;
    p.outgoing.billingUnitSeconds = 60;
    p.outgoing.dayPrice = perMinute;
    p.incoming.billingUnitSeconds = 60;
    return p;
}

// Talk costs nothing, so every row costs exactly the fee.
inline TariffParameters feeOnly(Extended fee, Extended rate) {
    TariffParameters p;
    p.exchangeRate = rate;
    p.monthlyFee = fee;
    p.outgoing.billingUnitSeconds = 60;
    p.incoming.billingUnitSeconds = 60;
    return p;
}

// A table as the window shows it before any calculation.
inline ResultTable headedTable() {
    ResultTable table;
    table.fillHeadings();
    return table;
}

} // namespace tariff::test
