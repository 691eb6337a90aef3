#include "app/compare/cost_chart.h"

#include "app/compare/shown_name.h"
#include "app/compare/tariff_colours.h"
#include "core/calc/error.h"
#include "core/calc/number_text.h"
#include "core/chart/mark_labels.h"
#include "core/chart/minutes_ticks.h"
#include "core/compare/ranges_text.h"
#include "core/results/cost_text.h"
#include "gui/qt_text.h"

#include <QChart>
#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineF>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPen>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace tariff {

namespace {

// The axes' numbers with the window's decimal separator and, like the
// table's, without group separators.
QLocale labelLocale(char decimalSeparator) {
    QLocale locale =
        decimalSeparator == ',' ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

int tickDecimals(const QValueAxis& axis) {
    return stepDecimals((axis.max() - axis.min()) / std::max(1, axis.tickCount() - 1));
}

QList<QPointF> qtPoints(const std::vector<ChartPoint>& points) {
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& point : points)
        list.append(QPointF(point.minutes, point.cost));
    return list;
}

// The cheapest ranges meet where one tariff's line crosses the next's, at
// the same cost within the rounding: one point there. Qt Charts strokes each
// piece of a line apart, and a piece of no length draws nothing on the
// screen but is a closepath without a path in a PDF.
QList<QPointF> joinedRanges(QList<QPointF> points) {
    const auto same = [](QPointF a, QPointF b) {
        return a.x() == b.x() &&
               std::abs(a.y() - b.y()) <= 1e-9 * std::max({1.0, std::abs(a.y()), std::abs(b.y())});
    };
    points.erase(std::unique(points.begin(), points.end(), same), points.end());
    return points;
}

// In pixels on screen.
double segmentDistance(QPointF point, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double squared = QPointF::dotProduct(ab, ab);
    const double along =
        squared > 0 ? std::clamp(QPointF::dotProduct(point - a, ab) / squared, 0.0, 1.0) : 0.0;
    return QLineF(point, a + along * ab).length();
}

// A break-even mark's dot, and the room between it, its label and the
// labels stacked over it.
constexpr int kMarkSize = 11;
constexpr double kLabelGap = 2;

void hideFromLegend(QChart* chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

} // namespace

// Built on its own chart: the view's default one would be released, not
// deleted, by setChart.
CostChart::CostChart(QWidget* parent) : QChartView(new QChart, parent) {
    setObjectName(QStringLiteral("CostChart"));
    setAccessibleName(QStringLiteral("График стоимости"));
    setRenderHint(QPainter::Antialiasing);
    viewport()->setMouseTracking(true);
    QChart* chart = this->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);

    m_minutesAxis = new QValueAxis(chart);
    m_minutesAxis->setTitleText(QStringLiteral("Минут в месяц"));
    m_costAxis = new QValueAxis(chart);
    chart->setLocalizeNumbers(true);
    chart->addAxis(m_minutesAxis, Qt::AlignBottom);
    chart->addAxis(m_costAxis, Qt::AlignLeft);
    showMinutesTicks();

    // Added first, so the tariffs' lines are drawn over it.
    m_envelope = new QLineSeries(chart);
    m_envelope->setName(QStringLiteral("Самый дешёвый"));
    QPen pen(QColor(255, 200, 0, 170));
    pen.setWidth(9);
    pen.setCapStyle(Qt::RoundCap);
    m_envelope->setPen(pen);
    chart->addSeries(m_envelope);
    m_envelope->attachAxis(m_minutesAxis);
    m_envelope->attachAxis(m_costAxis);

    m_myMinutes = new QLineSeries(chart);
    m_myMinutes->setName(QStringLiteral("Мои звонки"));
    QPen mine(Qt::black);
    mine.setWidth(2);
    mine.setStyle(Qt::DashLine);
    m_myMinutes->setPen(mine);
    chart->addSeries(m_myMinutes);
    m_myMinutes->attachAxis(m_minutesAxis);
    m_myMinutes->attachAxis(m_costAxis);
    m_myMinutes->setVisible(false);

    connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF& plot) {
        // Not for a few pixels: new ticks may move the plot's edge a little,
        // which must not choose them again.
        if (std::abs(plot.width() - m_ticksWidth) > kMinutesLabelRoom / 2)
            showMinutesTicks();
        placeBreakEvenLabels();
    });
}

void CostChart::setLineCount(std::size_t count) {
    while (m_lines.size() > count) {
        chart()->removeSeries(m_lines.back().series);
        delete m_lines.back().series;
        m_lines.pop_back();
    }
    while (m_lines.size() < count) {
        auto* series = new QLineSeries(chart());
        chart()->addSeries(series);
        series->attachAxis(m_minutesAxis);
        series->attachAxis(m_costAxis);
        m_lines.push_back({0, series});
    }
}

void CostChart::setMarkCount(std::size_t count) {
    while (m_marks.size() > count) {
        chart()->removeSeries(m_marks.back());
        delete m_marks.back();
        m_marks.pop_back();
        delete m_markLabels.back();
        m_markLabels.pop_back();
    }
    while (m_marks.size() < count) {
        auto* mark = new QScatterSeries(chart());
        mark->setMarkerSize(kMarkSize);
        mark->setColor(Qt::black);
        mark->setBorderColor(Qt::white);
        chart()->addSeries(mark);
        mark->attachAxis(m_minutesAxis);
        mark->attachAxis(m_costAxis);
        hideFromLegend(chart(), mark);
        m_marks.push_back(mark);
        // Its own item, not the series' point label, which always stands
        // right over the point, over its neighbour's.
        auto* label = new QGraphicsSimpleTextItem(chart());
        label->setFont(m_minutesAxis->labelsFont());
        label->setZValue(1000); // over the lines
        m_markLabels.push_back(label);
    }
}

void CostChart::showComparison(const TariffComparison& comparison, Currency currency,
                               int fromMinutes, int toMinutes, char decimalSeparator,
                               const UsageReport* usage) {
    show(comparison, currency, fromMinutes, toMinutes, decimalSeparator, usage, std::nullopt);
}

void CostChart::showTariff(const TariffComparison& comparison, std::size_t index, Currency currency,
                           int fromMinutes, int toMinutes, char decimalSeparator,
                           const UsageReport* usage) {
    show(comparison, currency, fromMinutes, toMinutes, decimalSeparator, usage, index);
}

void CostChart::show(const TariffComparison& comparison, Currency currency, int fromMinutes,
                     int toMinutes, char decimalSeparator, const UsageReport* usage,
                     std::optional<std::size_t> only) {
    only = m_model.show(comparison, currency, {fromMinutes, toMinutes}, usage, only);
    m_decimalSeparator = decimalSeparator;
    const auto& tariffs = comparison.tariffs();

    const std::vector<CostChartModel::Line>& lines = m_model.lines();
    setLineCount(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const CostChartModel::Line& line = lines[k];
        if (only && line.tariff != *only)
            continue;
        TariffLine& drawn = m_lines[k];
        drawn.tariff = line.tariff;
        // By its place among all tariffs, not among the lines.
        const QPen pen = tariffPen(line.tariff);
        if (drawn.series->pen() != pen)
            drawn.series->setPen(pen);
        drawn.series->setName(shownName(qtText(tariffs[line.tariff].name()),
                                        QFontMetrics(chart()->legend()->font())));
        drawn.series->replace(qtPoints(line.points));
    }

    m_envelope->replace(joinedRanges(qtPoints(m_model.envelope())));
    // Nothing priced, nothing cheapest: no legend entry for it either.
    for (QLegendMarker* marker : chart()->legend()->markers(m_envelope))
        marker->setVisible(!m_model.envelope().empty());

    const std::vector<CostChartModel::Mark>& marks = m_model.marks();
    setMarkCount(marks.size());
    for (std::size_t c = 0; c < marks.size(); ++c) {
        QScatterSeries* mark = m_marks[c];
        mark->setName(qtText(minutesText(marks[c].minutes, decimalSeparator)));
        mark->replace(
            QList<QPointF>{QPointF(static_cast<double>(marks[c].minutes), marks[c].cost)});
        m_markLabels[c]->setText(mark->name() + QStringLiteral(" мин"));
    }

    const MinutesRange minutes = m_model.minutes();
    m_minutesAxis->setRange(minutes.from, minutes.to);
    showMinutesTicks();
    const CostChartModel::CostRange costs = m_model.costRange();
    m_costAxis->setRange(costs.low, costs.high);
    m_costAxis->applyNiceNumbers();
    // Set only when changed: either lays the axes out again.
    const QLocale locale = labelLocale(decimalSeparator);
    if (chart()->locale() != locale)
        chart()->setLocale(locale);
    const QString format = QStringLiteral("%.%1f").arg(tickDecimals(*m_costAxis));
    if (m_costAxis->labelFormat() != format)
        m_costAxis->setLabelFormat(format);
    m_costAxis->setTitleText(currencyHeading(currency));
    showMyCalls(only);
    fitLegend();
    // Again when the plot area settles (plotAreaChanged).
    placeBreakEvenLabels();
}

void CostChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    fitLegend();
}

// The legend beside the plot has a row for each line. It is shown only while
// every row fits whole: up to kLegendLines tariffs, and while its widest name
// takes at most the share of the chart's width that Qt Charts gives a side
// legend (it cuts names past about 0.4). Otherwise the tariff list's swatches
// tell the lines apart.
void CostChart::fitLegend() {
    constexpr double kLegendShare = 0.35;
    QLegend* legend = chart()->legend();
    bool fits = m_lines.size() <= kLegendLines;
    if (fits) {
        const QFontMetrics metrics(legend->font());
        // Measured from the series: a hidden legend's markers are hidden too.
        int widest = metrics.horizontalAdvance(m_envelope->name());
        if (m_myMinutes->isVisible())
            widest = std::max(widest, metrics.horizontalAdvance(m_myMinutes->name()));
        for (const TariffLine& line : m_lines)
            widest = std::max(widest, metrics.horizontalAdvance(line.series->name()));
        // The marker's stroke and the spaces around it, with room to spare.
        fits = widest + 4 * metrics.height() <= width() * kLegendShare;
    }
    if (legend->isVisible() != fits)
        legend->setVisible(fits);
}

void CostChart::showMinutesTicks() {
    m_ticksWidth = chart()->plotArea().width();
    const QFontMetricsF metrics(m_minutesAxis->labelsFont());
    const QLocale locale = labelLocale(m_decimalSeparator);
    const MinutesRange minutes = m_model.minutes();
    const MinutesTicks ticks =
        fittingMinutesTicks(minutes, m_ticksWidth, [&](double value, int decimals) {
            return metrics.horizontalAdvance(locale.toString(value, 'f', decimals));
        });
    // Ticks from end to end are spread by Qt (Qt adds up the step from the
    // first tick, so a fraction of a minute may miss the last); others are
    // whole minutes, which add up exactly.
    const bool endToEnd = ticks.first == minutes.from && ticks.last == minutes.to;
    // Set only when changed: each lays the axis out again.
    if (endToEnd) {
        if (m_minutesAxis->tickCount() != ticks.count)
            m_minutesAxis->setTickCount(ticks.count);
    } else {
        if (m_minutesAxis->tickAnchor() != ticks.first)
            m_minutesAxis->setTickAnchor(ticks.first);
        if (m_minutesAxis->tickInterval() != ticks.step)
            m_minutesAxis->setTickInterval(ticks.step);
    }
    const auto type = endToEnd ? QValueAxis::TicksFixed : QValueAxis::TicksDynamic;
    if (m_minutesAxis->tickType() != type)
        m_minutesAxis->setTickType(type);
    const QString format = QStringLiteral("%.%1f").arg(ticks.decimals);
    if (m_minutesAxis->labelFormat() != format)
        m_minutesAxis->setLabelFormat(format);
}

void CostChart::placeBreakEvenLabels() {
    std::vector<MarkLabel> labels;
    labels.reserve(m_marks.size());
    for (std::size_t c = 0; c < m_marks.size(); ++c) {
        const QPointF at = chart()->mapToPosition(m_marks[c]->at(0), m_marks[c]);
        const QRectF size = m_markLabels[c]->boundingRect();
        labels.push_back({at.x(), at.y(), size.width(), size.height()});
    }
    const QRectF plot = chart()->plotArea();
    const std::vector<LabelBox> boxes = placeMarkLabels(
        labels, {plot.left(), plot.top(), plot.width(), plot.height()}, kMarkSize / 2.0, kLabelGap);
    for (std::size_t c = 0; c < boxes.size(); ++c)
        m_markLabels[c]->setPos(boxes[c].left, boxes[c].top);
}

void CostChart::clearReplayPoints() {
    for (const ReplayPoint& point : m_replays) {
        chart()->removeSeries(point.series);
        delete point.series;
    }
    m_replays.clear();
}

void CostChart::showMyCalls(std::optional<std::size_t> only) {
    const bool log = m_model.usage() != nullptr;
    m_myMinutes->setVisible(log);
    if (!log) {
        clearReplayPoints();
        m_myMinutes->clear();
        return;
    }
    const double minutes = m_model.myMinutes();
    m_myMinutes->replace(
        QList<QPointF>{QPointF(minutes, m_costAxis->min()), QPointF(minutes, m_costAxis->max())});
    const std::vector<CostChartModel::Replay>& replays = m_model.replays();
    // One tariff changed and the same tariffs have points: only its point
    // moves. Adding a series goes through the chart's legend, so making
    // thousands anew took seconds a keystroke.
    bool keep = only && m_replays.size() == replays.size();
    for (std::size_t i = 0; keep && i < replays.size(); ++i)
        keep = m_replays[i].tariff == replays[i].tariff;
    if (keep) {
        for (std::size_t i = 0; i < replays.size(); ++i)
            if (replays[i].tariff == *only)
                m_replays[i].series->replace(QList<QPointF>{QPointF(minutes, replays[i].cost)});
        return;
    }
    clearReplayPoints();
    for (const CostChartModel::Replay& replay : replays) {
        auto* series = new QScatterSeries(chart());
        series->setMarkerSize(12);
        series->setColor(tariffLook(replay.tariff).colour);
        series->setBorderColor(Qt::black);
        series->append(minutes, replay.cost);
        chart()->addSeries(series);
        series->attachAxis(m_minutesAxis);
        series->attachAxis(m_costAxis);
        hideFromLegend(chart(), series);
        const std::size_t point = m_replays.size();
        connect(series, &QScatterSeries::hovered, this,
                [this, point](QPointF, bool state) { showReplayHover(point, state); });
        m_replays.push_back({replay.tariff, series});
    }
}

QString CostChart::replayTip(std::size_t point) const {
    const UsageReport& usage = *m_model.usage();
    const Currency currency = m_model.currency();
    const PricedTariff& priced = usage.tariffs[m_replays[point].tariff];
    const QString unit = QLatin1Char(' ') + currencyHeading(currency);
    return qtText(priced.name) + QStringLiteral("\nМои звонки: ") +
           qtText(integerText(static_cast<long long>(modelMinutes(usage)))) +
           QStringLiteral(" мин/мес.\nМодель: ") +
           qtText(costText(priced.model(currency), m_decimalSeparator)) + unit +
           QStringLiteral("\nПо звонкам: ") +
           qtText(costText(priced.replay(currency), m_decimalSeparator)) + unit;
}

void CostChart::showReplayHover(std::size_t point, bool state) {
    m_replayHovered = state && m_model.usage() != nullptr && point < m_replays.size();
    if (!m_replayHovered) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), tipText(replayTip(point)), this);
}

// A line is two pixels wide, too thin to find by its own hover: the tip
// names the line nearest the pointer within a few pixels.
void CostChart::mouseMoveEvent(QMouseEvent* event) {
    // The replay points' hover comes first, from here.
    QChartView::mouseMoveEvent(event);
    if (m_replayHovered)
        return;
    const QPointF at = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    const std::optional<std::size_t> line = lineNear(at);
    if (line) {
        const double minutes = chart()->mapToValue(at, m_lines[*line].series).x();
        QToolTip::showText(event->globalPosition().toPoint(), tipText(lineTip(*line, minutes)),
                           this);
    } else if (m_lineTipShown) {
        QToolTip::hideText();
    }
    m_lineTipShown = line.has_value();
}

bool CostChart::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave && m_lineTipShown) {
        QToolTip::hideText();
        m_lineTipShown = false;
    }
    return QChartView::viewportEvent(event);
}

std::optional<std::size_t> CostChart::lineNear(QPointF at) const {
    const QRectF near =
        chart()->plotArea().adjusted(-kHoverPixels, -kHoverPixels, kHoverPixels, kHoverPixels);
    if (!near.contains(at))
        return std::nullopt;
    std::optional<std::size_t> nearest;
    double nearestDistance = kHoverPixels;
    for (std::size_t k = 0; k < m_lines.size(); ++k) {
        QLineSeries* series = m_lines[k].series;
        const QList<QPointF> points = series->points();
        if (points.isEmpty())
            continue;
        const double minutes = chart()->mapToValue(at, series).x();
        const qsizetype after =
            std::lower_bound(points.begin(), points.end(), minutes,
                             [](QPointF point, double x) { return point.x() < x; }) -
            points.begin();
        // A steep segment beside the one under the pointer may pass nearer.
        const qsizetype first = std::max<qsizetype>(0, after - 3);
        const qsizetype last = std::min(points.size() - 1, after + 2);
        QPointF previous = chart()->mapToPosition(points[first], series);
        double distance = QLineF(at, previous).length();
        for (qsizetype i = first + 1; i <= last; ++i) {
            const QPointF next = chart()->mapToPosition(points[i], series);
            distance = std::min(distance, segmentDistance(at, previous, next));
            previous = next;
        }
        // On a tie the tariff higher in the list.
        if (distance < nearestDistance || (!nearest && distance <= nearestDistance)) {
            nearest = k;
            nearestDistance = distance;
        }
    }
    return nearest;
}

QString CostChart::lineTip(std::size_t line, double minutesValue) const {
    const ComparedTariff& tariff = m_model.comparison()->tariffs()[m_lines[line].tariff];
    const Extended minutes = std::max(0.0, std::round(minutesValue));
    QString text = qtText(tariff.name()) + QLatin1Char('\n') +
                   qtText(minutesText(minutes, m_decimalSeparator)) + QStringLiteral(" мин: ");
    try {
        const Extended cost = exactCost(tariff, minutes, m_model.currency());
        text += qtText(costText(cost, m_decimalSeparator)) + QLatin1Char(' ') +
                currencyHeading(m_model.currency());
    } catch (const Error& error) {
        text += qtText(error.message());
    }
    return text;
}

} // namespace tariff
