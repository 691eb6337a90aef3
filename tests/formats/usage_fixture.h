#pragma once

#include "core/tariff_file/tariff_file.h"
#include "core/usage/usage_report.h"

#include <optional>
#include <vector>

namespace tariff::test {

// The three tariffs of tests/data/usage/tariffs.ini; the last one fails.
std::vector<NamedTariff> fixtureTariffs();

// Two months of a small log placed in Moscow, its tariffs priced on it: day
// and night calls, short ones, one over midnight; 2 missed and 1 of no
// length skipped.
UsageReport fixtureReport(std::optional<DayNumber> from = std::nullopt);

// The same calls with a few SMS (the last on 31 October, so that September
// and October are whole billing months) and 2048 MB a month, priced under
// the tariffs of tests/data/usage/plans.ini: two plans in rubles and one
// tariff without plan terms.
UsageReport planFixtureReport();

} // namespace tariff::test
