#pragma once

#include "app/compare/currency.h"

#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace tariff {

class CostChart;
class TariffComparison;

// What a printout shows: the comparison in the currency, under title.
struct PrintedComparison {
    const TariffComparison& comparison;
    Currency currency;
    char decimalSeparator;
    QString title;
    // Lines wrapped to the page before the table: my calls, when a log is
    // loaded.
    QStringList before;
    // The months' table of the command line's text, when the logs price
    // plan tariffs by months: printed in the fixed-width font after them.
    QStringList months;
};

// The comparison on the device's pages, for a printer or a PDF. First the
// chart (picture, a chart of its own given the comparison by
// showComparison) across the page with its labels at least 8 points high,
// and beneath it a key naming each line in full; then the lines before and
// the months' table; then
// the levels table of the command line's text in a fixed-width font, its
// columns' heading at the top of each page it takes; a table too wide for
// the page at 8 points is printed in parts of as many tariffs as fit, each
// with the minutes' column; then the cheapest ranges and the break-even
// times. Returns false when the device could not be painted on.
bool printComparison(QPagedPaintDevice& device, CostChart& picture,
                     const PrintedComparison& printed);

} // namespace tariff
