#include "app/compare/comparison_print.h"

#include "app/compare/chart_export.h"
#include "app/compare/cost_chart.h"
#include "app/compare/page_flow.h"
#include "core/compare/tariff_comparison.h"
#include "core/formats/comparison_formats.h"
#include "core/formats/levels_table_text.h"
#include "core/formats/safe_text.h"
#include "gui/qt_text.h"

#include <QAbstractAxis>
#include <QChart>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tariff {

namespace {

// The body text's size, and the table's at most.
constexpr double kTextPoints = 10;
// Nothing printed is smaller: the chart's labels and a wide table's cells.
constexpr double kSmallestPoints = 8;
// The chart's height to its width, and its largest share of a page (a
// landscape page).
constexpr double kChartAspect = 0.62;
constexpr double kChartPageShare = 0.8;
// A table part starts on a new page unless its heading and this many rows
// fit below what is printed.
constexpr int kRowsWithHeading = 3;

QFont bodyFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(kTextPoints);
    return font;
}

QFont tableFont(double points) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    return font;
}

// The smallest text the chart draws: its axes' labels and titles (the
// break-even labels are in the minutes' labels' font).
double smallestChartPoints(const CostChart& picture) {
    double smallest = kSmallestPoints;
    for (const QAbstractAxis* axis : picture.chart()->axes())
        for (const QFont& font : {axis->labelsFont(), axis->titleFont()})
            smallest = std::min(smallest, QFontInfo(font).pointSizeF());
    return smallest;
}

// The chart across the page, laid out at a size whose texts print at their
// size on the screen, or larger up to kSmallestPoints. Returns the scale
// from the chart's pixels to the device's.
double printChart(PageFlow& flow, CostChart& picture, const QString& title) {
    setChartTitle(picture, title);
    // The key below names every line, however many there are.
    picture.hideLegend();
    const double magnify = std::max(1.0, kSmallestPoints / smallestChartPoints(picture));
    const double scale = flow.device().logicalDpiY() / double(picture.logicalDpiY()) * magnify;
    const double height =
        std::min(flow.width() * kChartAspect, flow.pageHeight() * kChartPageShare);
    const QSize size(static_cast<int>(flow.width() / scale), static_cast<int>(height / scale));
    const QRectF band = flow.take(size.height() * scale);
    QPainter& painter = flow.painter();
    painter.save();
    painter.translate(band.topLeft());
    painter.scale(scale, scale);
    drawChartPicture(picture, size, painter);
    painter.restore();
    return scale;
}

struct KeyEntry {
    QPen pen;
    QString name;
};

std::vector<KeyEntry> keyEntries(const CostChart& picture, const TariffComparison& comparison) {
    std::vector<KeyEntry> entries;
    for (const ChartLegend::Entry& key : picture.otherKeys())
        entries.push_back({key.pen, key.name});
    for (const CostChart::TariffLine& line : picture.lines())
        entries.push_back(
            {line.pen, qtText(visibleText(comparison.tariffs()[line.tariff].name()))});
    return entries;
}

// Each line's stroke, as thick as the chart prints it, and its name in
// full, in as many columns as the widest name leaves room for.
void printKey(PageFlow& flow, const std::vector<KeyEntry>& entries, double penScale) {
    if (entries.empty())
        return;
    const QFont font = bodyFont();
    const QFontMetricsF metrics(font, &flow.device());
    const double stroke = 2.5 * metrics.height();
    const double gap = metrics.averageCharWidth() * 2;
    double widest = 0;
    for (const KeyEntry& entry : entries)
        widest = std::max(widest, metrics.horizontalAdvance(entry.name));
    const auto columns = static_cast<std::size_t>(std::clamp(
        std::floor(flow.width() / (stroke + 2 * gap + widest)), 1.0, double(entries.size())));
    const double columnWidth = flow.width() / static_cast<double>(columns);
    const double nameWidth = std::max(columnWidth - stroke - 2 * gap, gap);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere;
    QPainter& painter = flow.painter();
    painter.setFont(font);
    for (std::size_t first = 0; first < entries.size(); first += columns) {
        const std::size_t last = std::min(first + columns, entries.size());
        double height = metrics.lineSpacing();
        for (std::size_t k = first; k < last; ++k)
            height = std::max(height, painter
                                          .boundingRect(QRectF(0, 0, nameWidth, flow.pageHeight()),
                                                        flags, entries[k].name)
                                          .height());
        const QRectF band = flow.take(height);
        for (std::size_t k = first; k < last; ++k) {
            const double left = band.left() + static_cast<double>(k - first) * columnWidth;
            const double middle = band.top() + metrics.height() / 2;
            QPen pen = entries[k].pen;
            pen.setWidthF(std::max(1.0, pen.widthF()) * penScale);
            painter.setPen(pen);
            painter.drawLine(QPointF(left, middle), QPointF(left + stroke, middle));
            painter.setPen(Qt::black);
            painter.drawText(QRectF(left + stroke + gap, band.top(), nameWidth, height), flags,
                             entries[k].name);
        }
    }
}

// The tariffs [first, last) of each part of the table, as many as fit in
// columns characters beside the minutes.
std::vector<std::pair<std::size_t, std::size_t>> tableParts(const LevelsTableText& table,
                                                            double columns) {
    std::vector<std::pair<std::size_t, std::size_t>> parts;
    std::size_t first = 0;
    while (first < table.tariffCount()) {
        std::size_t last = first + 1;
        double used =
            static_cast<double>(LevelsTableText::minutesWidth() + table.columnWidth(first));
        while (last < table.tariffCount() &&
               used + static_cast<double>(table.columnWidth(last)) <= columns)
            used += static_cast<double>(table.columnWidth(last++));
        parts.emplace_back(first, last);
        first = last;
    }
    return parts;
}

// The table at kTextPoints, smaller down to kSmallestPoints to fit the
// page, in parts when it still does not; each page of a part under its
// heading.
void printTable(PageFlow& flow, const PrintedComparison& printed) {
    const LevelsTableText table(printed.comparison, printed.currency, printed.decimalSeparator);
    std::size_t characters = LevelsTableText::minutesWidth();
    for (std::size_t t = 0; t < table.tariffCount(); ++t)
        characters += table.columnWidth(t);
    const double advance =
        QFontMetricsF(tableFont(kTextPoints), &flow.device()).horizontalAdvance(QLatin1Char('0'));
    const double points = std::clamp(kTextPoints * flow.width() / (advance * characters),
                                     kSmallestPoints, kTextPoints);
    const QFont font = tableFont(points);
    const QFontMetricsF metrics(font, &flow.device());
    const double line = metrics.lineSpacing();
    const auto parts =
        tableParts(table, std::floor(flow.width() / metrics.horizontalAdvance(QLatin1Char('0'))));

    const QFont body = bodyFont();
    const double title = QFontMetricsF(body, &flow.device()).lineSpacing();
    if (!flow.fits(title + line * (1 + kRowsWithHeading)))
        flow.newPage();
    flow.addParagraph(qtText(LevelsTableText::title(printed.currency)), body);
    const std::size_t levels = printed.comparison.levels().size();
    for (const auto& [first, last] : parts) {
        const QString heading = qtText(table.heading(first, last));
        if (!flow.fits(line * (1 + kRowsWithHeading)))
            flow.newPage();
        flow.addLine(heading, font);
        for (std::size_t level = 0; level < levels; ++level) {
            if (!flow.fits(line)) {
                flow.newPage();
                flow.addLine(heading, font);
            }
            flow.addLine(qtText(table.row(level, first, last)), font);
        }
        flow.skip(line);
    }
}

// The months' lines at kTextPoints, smaller down to kSmallestPoints so that
// the widest fits the page.
void printMonths(PageFlow& flow, const QStringList& months) {
    if (months.isEmpty())
        return;
    qsizetype characters = 1;
    for (const QString& text : months)
        characters = std::max(characters, text.size());
    const double advance =
        QFontMetricsF(tableFont(kTextPoints), &flow.device()).horizontalAdvance(QLatin1Char('0'));
    const double points =
        std::clamp(kTextPoints * flow.width() / (advance * static_cast<double>(characters)),
                   kSmallestPoints, kTextPoints);
    const QFont font = tableFont(points);
    const double line = QFontMetricsF(font, &flow.device()).lineSpacing();
    for (const QString& text : months) {
        if (!flow.fits(line))
            flow.newPage();
        flow.addLine(text, font);
    }
    flow.skip(line);
}

} // namespace

bool printComparison(QPagedPaintDevice& device, CostChart& picture,
                     const PrintedComparison& printed) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PageFlow flow(device, painter);
    const QFont body = bodyFont();
    const double line = QFontMetricsF(body, &device).lineSpacing();

    const double scale = printChart(flow, picture, printed.title);
    flow.skip(line / 2);
    printKey(flow, keyEntries(picture, printed.comparison), scale);
    flow.skip(line);
    for (const QString& text : printed.before)
        flow.addParagraph(text, body);
    printMonths(flow, printed.months);
    printTable(flow, printed);

    std::string notes;
    writeComparisonNotes(printed.comparison, printed.currency, printed.decimalSeparator,
                         [&](std::string_view bytes) { notes.append(bytes); });
    QStringList lines = qtText(notes).split(QLatin1Char('\n'));
    // The notes start with an empty line and end with a line's end.
    if (!lines.isEmpty() && lines.constFirst().isEmpty())
        lines.removeFirst();
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (const QString& text : lines)
        flow.addParagraph(text, body);
    return painter.end();
}

} // namespace tariff
