#pragma once

#include "calc/tariff_params.h"
#include "results/result_table.h"

namespace tariff::test {

// Fee 10, half the talk incoming; outgoing 0.09 a minute, incoming 10 % free
// at 0.05 a half-minute: 10 + 0.09 dollars a minute, 19.0 for 100 minutes.
inline TTariffParams workedExample(Extended rate = 28.2L) {
    TTariffParams p;
    p.Rate = rate;
    p.Fee = 10;
    p.Total = 50;
    p.Outgoing = {.Point = 60, .Day = 0.1L, .Night = 0.05L, .NightProc = 20, .Free = 0};
    p.Incoming = {.Point = 30, .Day = 0.05L, .Night = 0.05L, .NightProc = 0, .Free = 10};
    return p;
}

// Talk costs nothing, so every row costs exactly the fee.
inline TTariffParams feeOnly(Extended fee, Extended rate) {
    TTariffParams p;
    p.Rate = rate;
    p.Fee = fee;
    p.Outgoing.Point = 60;
    p.Incoming.Point = 60;
    return p;
}

// A table as the window shows it before any calculation.
inline ResultTable headedTable() {
    ResultTable table;
    table.fillHeadings();
    return table;
}

} // namespace tariff::test
