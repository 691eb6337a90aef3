#include "app/compare/chart_export.h"

#include "app/compare/cost_chart.h"
#include "app/compare/svg_texts.h"
#include "core/compare/tariff_comparison.h"
#include "core/files/file_replace.h"

#include <QBuffer>
#include <QChart>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>

namespace tariff {

namespace {

// A name longer than this many average characters is cut in the middle, so
// that one name cannot take the picture's width from the plot.
constexpr int kLegendNameWidth = 60;

} // namespace

// The title, the legend beside the plot with the tariffs' whole names, and
// the size: tall enough for a legend entry per line. (The picture takes the
// names from the comparison it shows.)
QSize prepareChartPicture(CostChart& picture, const TariffComparison&, const QString& title) {
    setChartTitle(picture, title);
    // The picture has room for every name, whatever the window hides.
    const QFontMetrics metrics(picture.legendFont());
    picture.showWholeLegend(metrics.averageCharWidth() * kLegendNameWidth);
    // An entry a line, and those of the cheapest and of my minutes: a line of
    // text with some room around it each. The title and the margins above
    // and below take the rest.
    const auto entries = static_cast<int>(picture.lines().size()) + 2;
    const int legendHeight = entries * (metrics.height() + 8) + 4 * metrics.height() + 200;
    return {kChartPictureSize.width(), std::max(kChartPictureSize.height(), legendHeight)};
}

void setChartTitle(CostChart& picture, const QString& title) {
    QChart* chart = picture.chart();
    chart->setTitle(title);
    QFont titleFont = chart->titleFont();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
}

void layOutChartPicture(CostChart& picture, QSize size) {
    QChart* chart = picture.chart();
    chart->resize(size);
    picture.scene()->setSceneRect(QRectF(QPointF(0, 0), size));
    // The layout runs on the posted request; the picture is drawn now.
    chart->layout()->activate();
}

void drawChartPicture(CostChart& picture, QSize size, QPainter& painter) {
    layOutChartPicture(picture, size);
    picture.scene()->render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
}

void exportBytes(const QString& path, const QByteArray& bytes) {
    const std::string file = QFile::encodeName(path).toStdString();
    if (!replaceFileContents(
            file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        throwUnableToWrite(file);
}

void writeChartPicture(CostChart& picture, const TariffComparison& comparison, const QString& title,
                       ChartFormat format, const QString& path) {
    const QSize size = prepareChartPicture(picture, comparison, title);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == ChartFormat::png) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        drawChartPicture(picture, size, painter);
        painter.end();
        image.save(&buffer, "PNG");
    } else {
        // At the dpi the chart's fonts are laid out at, as the PNG's: Qt's
        // SVG writer and renderers take 1 pixel to be 1/96 inch.
        const int dpi = picture.logicalDpiY();
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setResolution(dpi);
        generator.setTitle(title);
        layOutChartPicture(picture, size);
        const SceneTexts texts(*picture.scene());
        QPainter painter(&generator);
        drawChartPicture(picture, size, painter);
        painter.end();
        buffer.close();
        bytes = withSvgElements(bytes, texts.svgElements(dpi));
    }
    exportBytes(path, bytes);
}

} // namespace tariff
