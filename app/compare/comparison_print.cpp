#include "app/compare/comparison_print.h"

#include "app/compare/chart_export.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace tariff {

namespace {

// The chart takes at most this share of the first page's height.
constexpr double kChartShare = 0.6;
// The table's font at most, and at least however wide the table is.
constexpr double kLargestPoints = 10;
constexpr double kSmallestPoints = 3;

// Lines down the pages from the top of the one painted on: a new page when
// the next line does not fit.
class PageFlow {
public:
    PageFlow(QPagedPaintDevice& device, QPainter& painter, double top)
        : m_device(device), m_painter(painter), m_top(top),
          m_page(0, 0, device.width(), device.height()) {}

    // A line, wrapped at the page's width when wrap.
    void add(const QString& line, const QFont& font, bool wrap) {
        m_painter.setFont(font);
        const QFontMetricsF metrics(font, &m_device);
        const int flags = Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0);
        const QRectF wanted(0, 0, m_page.width(), m_page.height());
        const double height = line.isEmpty() ? metrics.lineSpacing()
                                             : m_painter.boundingRect(wanted, flags, line).height();
        if (m_top + height > m_page.height() && m_top > 0) {
            m_device.newPage();
            m_top = 0;
        }
        m_painter.drawText(QRectF(0, m_top, m_page.width(), height), flags, line);
        m_top += height;
    }

private:
    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    double m_top;
    QRectF m_page;
};

// The fixed-width font at the size in which the widest line fits width.
QFont tableFont(const QStringList& table, double width, QPaintDevice& device) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(kLargestPoints);
    const QFontMetricsF metrics(font, &device);
    double widest = 0;
    for (const QString& line : table)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    if (widest > width)
        font.setPointSizeF(std::max(kSmallestPoints, kLargestPoints * width / widest));
    return font;
}

} // namespace

bool printComparison(QPagedPaintDevice& device, CostChart& picture,
                     const TariffComparison& comparison, const QString& title,
                     const PrintedTexts& texts) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double width = device.width();

    const QSize size = prepareChartPicture(picture, comparison, title);
    const double scale =
        std::min(width / size.width(), device.height() * kChartShare / size.height());
    painter.save();
    painter.scale(scale, scale);
    drawChartPicture(picture, size, painter);
    painter.restore();

    QFont text = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    text.setPointSizeF(kLargestPoints);
    const QFont table = tableFont(texts.table, width, device);
    PageFlow flow(device, painter, size.height() * scale + QFontMetricsF(text, &device).height());
    for (const QString& line : texts.before)
        flow.add(line, text, true);
    for (const QString& line : texts.table)
        flow.add(line, table, false);
    for (const QString& line : texts.after)
        flow.add(line, text, true);
    return painter.end();
}

} // namespace tariff
