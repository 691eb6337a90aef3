#pragma once

#include <QSize>
#include <QString>

class QPainter;

namespace tariff {

class CostChart;
class TariffComparison;

enum class ChartFormat { png, svg };

// The size of an exported chart, whatever the window's size; taller when the
// legend needs the room for every tariff.
inline constexpr QSize kChartPictureSize(1600, 1000);

// The chart as a file: picture (a chart of its own, given comparison by
// showComparison) drawn at kChartPictureSize with title above it and the
// legend beside it naming each tariff in full. Throws Error "Unable to
// write to <file name>" when the file cannot be written, leaving any old
// file as it was.
void writeChartPicture(CostChart& picture, const TariffComparison& comparison, const QString& title,
                       ChartFormat format, const QString& path);

// The two steps of drawing the picture anywhere: the title, the legend and
// the picture's size; then the chart laid out at that size, off the screen,
// drawn with painter from its origin.
QSize prepareChartPicture(CostChart& picture, const TariffComparison& comparison,
                          const QString& title);
void drawChartPicture(CostChart& picture, QSize size, QPainter& painter);
// The parts of those steps: the title above the chart, bold and half as
// large again as its own; the chart laid out at size, as it is then drawn.
void setChartTitle(CostChart& picture, const QString& title);
void layOutChartPicture(CostChart& picture, QSize size);

// Any bytes, replaced atomically with the same error.
void exportBytes(const QString& path, const QByteArray& bytes);

} // namespace tariff
