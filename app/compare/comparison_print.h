#pragma once

#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace tariff {

class CostChart;
class TariffComparison;

// What a printed comparison shows below its chart, as lines of text.
struct PrintedTexts {
    QStringList before; // wrapped to the page: my calls, when a log is loaded
    QStringList table;  // kept whole, in a fixed-width font that fits the page
    QStringList after;  // wrapped: the ranges and the break-even times
};

// The comparison on A4 pages, for a printer or a PDF: picture (a chart of
// its own, given the comparison by showComparison) with its title and full
// legend across the first page, then the texts, flowing on to as many pages
// as they need. Returns false when the device could not be painted on.
bool printComparison(QPagedPaintDevice& device, CostChart& picture,
                     const TariffComparison& comparison, const QString& title,
                     const PrintedTexts& texts);

} // namespace tariff
