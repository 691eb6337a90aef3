#pragma once

#include "calc/real48.h"
#include "calc/tariff_params.h"
#include "compare/cost_line.h"
#include "results/result_table.h"

#include <optional>
#include <string>

namespace tariff {

// A tariff to compare: its name and the 13 values as the window's fields
// would read them.
struct NamedTariff {
    std::string name; // UTF-8
    TariffParameters params;
};

// One tariff's part of a comparison: the window's table for it and its cost
// line. A failed calculation keeps the rows done before it, as the window's
// table does, and its message (without the full stop the error box adds).
struct ComparedTariff {
    std::string name;
    TariffParameters params;
    ResultTable table; // headings filled; cost cells of rows not reached are ""
    int rowsDone = 0;  // rows with both cost texts written
    std::optional<std::string> error;
    CostLine line;

    // A failed tariff takes no part in the cheapest, the ranges and the
    // break-even talk times.
    bool takesPart() const { return !error.has_value(); }

    // The exact cost by the cost model, the figure the table rounds, at any
    // talk time (minutes stored as Real48 first, as the table stores its
    // levels). Throws MathError as the cost model does.
    Real48 exactCost(Extended minutes) const;
};

} // namespace tariff
