#include "app/compare/cost_chart.h"

#include "app/compare/shown_name.h"
#include "app/compare/tariff_colours.h"
#include "core/calc/error.h"
#include "core/calc/number_text.h"
#include "core/chart/chart_hover.h"
#include "core/chart/mark_labels.h"
#include "core/chart/minutes_ticks.h"
#include "core/compare/ranges_text.h"
#include "core/results/cost_text.h"
#include "gui/qt_text.h"

#include <QChart>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QHelpEvent>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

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
// the same cost within the rounding: one point there. A piece of no length
// draws nothing on the screen but is a closepath without a path in a PDF.
QList<QPointF> joinedRanges(QList<QPointF> points) {
    const auto same = [](QPointF a, QPointF b) {
        return a.x() == b.x() &&
               std::abs(a.y() - b.y()) <= 1e-9 * std::max({1.0, std::abs(a.y()), std::abs(b.y())});
    };
    points.erase(std::unique(points.begin(), points.end(), same), points.end());
    return points;
}

// The room between a mark's dot, its label and the labels stacked over it.
constexpr double kLabelGap = 2;

// Over the axes' grid, under the marks' labels.
constexpr qreal kDrawingZ = 10;
constexpr qreal kLabelZ = 1000;

// A tip stays while the pointer stays on what it names: Qt would take it
// away after ten seconds. (An hour: far longer overflows Qt's timer.)
constexpr int kTipMilliseconds = 60 * 60 * 1000;

const QString kCheapestName = QStringLiteral("Самый дешёвый");
const QString kMyCallsName = QStringLiteral("Мои звонки");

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
    // The legend is drawn by m_legend: Qt's would want a series per line.
    chart->legend()->hide();
    m_margins = chart->margins();

    m_minutesAxis = new QValueAxis(chart);
    m_minutesAxis->setTitleText(QStringLiteral("Минут в месяц"));
    m_costAxis = new QValueAxis(chart);
    chart->setLocalizeNumbers(true);
    chart->addAxis(m_minutesAxis, Qt::AlignBottom);
    chart->addAxis(m_costAxis, Qt::AlignLeft);
    m_axesSeries = new QLineSeries(chart);
    chart->addSeries(m_axesSeries);
    m_axesSeries->attachAxis(m_minutesAxis);
    m_axesSeries->attachAxis(m_costAxis);
    showMinutesTicks();

    m_drawing = new PlotDrawing(m_contents, chart);
    m_drawing->setZValue(kDrawingZ);
    m_drawing->setFont(m_minutesAxis->labelsFont());
    m_arrowText = new QGraphicsSimpleTextItem(chart);
    m_arrowText->setFont(m_minutesAxis->labelsFont());
    m_arrowText->setZValue(kLabelZ);
    m_arrowText->hide();
    m_legend = new ChartLegend(chart);
    m_legend->setFont(chart->font());
    m_legend->setVisible(false);

    connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF& plot) {
        // Not for a few pixels: new ticks may move the plot's edge a little,
        // which must not choose them again.
        if (std::abs(plot.width() - m_ticksWidth) > kMinutesLabelRoom / 2)
            showMinutesTicks();
        showPlotArea();
        placeLegend();
        placeBreakEvenLabels();
    });
    // The cost axis rounds its range to its ticks after it is set.
    connect(m_costAxis, &QValueAxis::rangeChanged, this, [this] { showPlotArea(); });
}

void CostChart::setMarkCount(std::size_t count) {
    while (m_markLabels.size() > count) {
        delete m_markLabels.back();
        m_markLabels.pop_back();
    }
    while (m_markLabels.size() < count) {
        // An item of its own, so the labels can be stacked apart.
        auto* label = new QGraphicsSimpleTextItem(chart());
        label->setFont(m_minutesAxis->labelsFont());
        label->setZValue(kLabelZ);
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

void CostChart::showLine(std::size_t k, const CostChartModel::Line& line,
                         const TariffComparison& comparison) {
    TariffLine& shown = m_lines[k];
    shown.tariff = line.tariff;
    shown.pen = tariffPen(lookOf(comparison.tariffs()[line.tariff], line.tariff));
    shown.name =
        shownName(qtText(comparison.tariffs()[line.tariff].name()), QFontMetrics(legendFont()));
    shown.points = qtPoints(line.points);
    // The same points, shared.
    m_contents.lines[k] = {shown.pen, shown.points};
}

void CostChart::show(const TariffComparison& comparison, Currency currency, int fromMinutes,
                     int toMinutes, char decimalSeparator, const UsageReport* usage,
                     std::optional<std::size_t> only) {
    only = m_model.show(comparison, currency, {fromMinutes, toMinutes}, usage, only);
    m_decimalSeparator = decimalSeparator;

    const std::vector<CostChartModel::Line>& lines = m_model.lines();
    m_lines.resize(lines.size());
    m_contents.lines.resize(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (!only || lines[k].tariff == *only)
            showLine(k, lines[k], comparison);

    // The lines under the current one stay as they were drawn when only it
    // changed.
    const std::optional<std::size_t> current = currentLine();
    m_drawing->contentsChanged(only && only == m_currentTariff &&
                               current == m_contents.currentLine);
    m_contents.currentLine = current;

    m_contents.envelope = joinedRanges(qtPoints(m_model.envelope()));
    const std::vector<CostChartModel::Mark>& marks = m_model.marks();
    setMarkCount(marks.size());
    m_contents.marks.clear();
    for (std::size_t c = 0; c < marks.size(); ++c) {
        m_contents.marks.push_back(QPointF(static_cast<double>(marks[c].minutes), marks[c].cost));
        m_markLabels[c]->setText(qtText(minutesText(marks[c].minutes, decimalSeparator)) +
                                 QStringLiteral(" мин"));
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
    showMyCalls();
    fitLegend();
    showPlotArea();
    // Again when the plot area settles (plotAreaChanged).
    placeBreakEvenLabels();
}

void CostChart::setCurrentTariff(std::optional<std::size_t> tariff) {
    if (tariff == m_currentTariff)
        return;
    m_currentTariff = tariff;
    m_contents.currentLine = currentLine();
    for (std::size_t i = 0; i < m_replays.size(); ++i)
        m_contents.replays[i].current = m_replays[i].tariff == tariff;
    m_drawing->contentsChanged(false);
}

std::optional<std::size_t> CostChart::currentLine() const {
    if (!m_currentTariff)
        return std::nullopt;
    // Lines are in the comparison's order.
    const auto found = std::lower_bound(
        m_lines.begin(), m_lines.end(), *m_currentTariff,
        [](const TariffLine& line, std::size_t tariff) { return line.tariff < tariff; });
    if (found == m_lines.end() || found->tariff != *m_currentTariff)
        return std::nullopt;
    return static_cast<std::size_t>(found - m_lines.begin());
}

void CostChart::showMyCalls() {
    m_replays.clear();
    m_contents.replays.clear();
    m_contents.myMinutes.clear();
    m_contents.myMinutesArrow.reset();
    if (m_model.usage() == nullptr)
        return;
    const double minutes = m_model.myMinutes();
    if (!m_model.myMinutesShown()) {
        // Past an edge: nothing to draw there, so the edge says where they are.
        m_contents.myMinutesArrow = PlotContents::Arrow{
            minutes > m_model.minutes().to,
            kMyCallsName + QStringLiteral(": ") +
                qtText(integerText(static_cast<long long>(minutes))) + QStringLiteral(" мин")};
        return;
    }
    // Spanning the cost axis as it rounds its range (showPlotArea).
    m_contents.myMinutes = {QPointF(minutes, 0), QPointF(minutes, 1)};
    for (const CostChartModel::Replay& replay : m_model.replays()) {
        const std::size_t look =
            lookOf(m_model.comparison()->tariffs()[replay.tariff], replay.tariff);
        const ReplayPoint point{replay.tariff, QPointF(minutes, replay.cost),
                                tariffLook(look).colour};
        m_replays.push_back(point);
        m_contents.replays.push_back({point.point, point.colour, replay.tariff == m_currentTariff});
    }
}

void CostChart::placeArrowText() {
    const auto& arrow = m_contents.myMinutesArrow;
    m_arrowText->setVisible(arrow.has_value());
    if (!arrow)
        return;
    m_arrowText->setText(arrow->text);
    m_arrowText->setPos(m_drawing->arrowTextAt(arrow->right, m_arrowText->boundingRect().size()));
}

void CostChart::showPlotArea() {
    const QRectF plot = chart()->plotArea();
    m_drawing->setArea({plot.left(), plot.top(), plot.width(), plot.height(), m_minutesAxis->min(),
                        m_minutesAxis->max(), m_costAxis->min(), m_costAxis->max()});
    // The line of my minutes spans the axis as it was rounded.
    if (!m_contents.myMinutes.isEmpty())
        m_contents.myMinutes = {QPointF(m_model.myMinutes(), m_costAxis->min()),
                                QPointF(m_model.myMinutes(), m_costAxis->max())};
    placeArrowText();
}

void CostChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    fitLegend();
}

QFont CostChart::legendFont() const {
    return m_legend->font();
}

bool CostChart::legendShown() const {
    return m_legend->isVisible();
}

QStringList CostChart::legendNames() const {
    QStringList names;
    if (legendShown())
        for (const ChartLegend::Entry& entry : m_legend->entries())
            names << entry.name;
    return names;
}

QStringList CostChart::drawnLegendTexts() const {
    return legendShown() ? m_legend->drawnTexts() : QStringList();
}

void CostChart::showWholeLegend(double nameWidth) {
    m_legendMode = LegendMode::whole;
    m_wholeNameWidth = nameWidth;
    fitLegend();
}

void CostChart::hideLegend() {
    m_legendMode = LegendMode::hidden;
    fitLegend();
}

std::vector<ChartLegend::Entry> CostChart::otherKeys() const {
    std::vector<ChartLegend::Entry> keys;
    // Nothing priced, nothing cheapest: no entry for it either.
    if (!m_model.envelope().empty())
        keys.push_back({kCheapestName, cheapestPen()});
    if (m_model.usage() != nullptr)
        keys.push_back({kMyCallsName, myMinutesPen()});
    return keys;
}

// The legend beside the plot has a row for each line. In the window it is
// shown only while every row fits whole: up to kLegendLines tariffs, and
// while its widest name takes at most about a third of the chart's width.
// Otherwise the tariff list's swatches tell the lines apart.
void CostChart::fitLegend() {
    constexpr double kLegendShare = 0.35;
    const bool whole = m_legendMode == LegendMode::whole;
    bool shown = m_model.comparison() != nullptr && m_legendMode != LegendMode::hidden &&
                 (whole || m_lines.size() <= kLegendLines);
    std::vector<ChartLegend::Entry> entries;
    if (shown) {
        entries = otherKeys();
        const auto& tariffs = m_model.comparison()->tariffs();
        for (const TariffLine& line : m_lines)
            entries.push_back({whole ? qtText(tariffs[line.tariff].name()) : line.name, line.pen});
    }
    if (shown && !whole) {
        const QFontMetrics metrics(legendFont());
        int widest = 0;
        for (const ChartLegend::Entry& entry : entries)
            widest = std::max(widest, metrics.horizontalAdvance(entry.name));
        // The stroke and the spaces around it, with room to spare.
        shown = widest + 4 * metrics.height() <= width() * kLegendShare;
    }
    if (!shown)
        entries.clear();
    m_legend->setEntries(std::move(entries), whole ? m_wholeNameWidth : 0);
    m_legend->setVisible(shown && !m_legend->entries().empty());
    QMargins margins = m_margins;
    if (m_legend->isVisible())
        margins.setRight(margins.right() + static_cast<int>(std::ceil(m_legend->size().width())) +
                         QFontMetrics(legendFont()).height());
    if (chart()->margins() != margins)
        chart()->setMargins(margins);
    placeLegend();
}

void CostChart::placeLegend() {
    const QRectF plot = chart()->plotArea();
    const QSizeF size = m_legend->size();
    const double right = chart()->size().width() - m_margins.right();
    m_legend->setPos(right - size.width(),
                     std::max(0.0, plot.top() + (plot.height() - size.height()) / 2));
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
    const PlotArea& area = m_drawing->area();
    std::vector<MarkLabel> labels;
    labels.reserve(m_markLabels.size());
    for (std::size_t c = 0; c < m_markLabels.size(); ++c) {
        const QPointF mark = m_contents.marks[c];
        const PixelPoint at = area.pixels({mark.x(), mark.y()});
        const QRectF size = m_markLabels[c]->boundingRect();
        labels.push_back({at.x, at.y, size.width(), size.height()});
    }
    const std::vector<LabelBox> boxes =
        placeMarkLabels(labels, {area.left, area.top, area.width, area.height},
                        PlotDrawing::kMarkSize / 2.0, kLabelGap);
    for (std::size_t c = 0; c < boxes.size(); ++c)
        m_markLabels[c]->setPos(boxes[c].left, boxes[c].top);
}

QPoint CostChart::viewPosition(QPointF value) const {
    const PixelPoint at = m_drawing->area().pixels({value.x(), value.y()});
    return mapFromScene(chart()->mapToScene(QPointF(at.x, at.y)));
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

QString CostChart::tipAt(QPoint at) const {
    const QPointF onChart = chart()->mapFromScene(mapToScene(at));
    const PixelPoint pointer{onChart.x(), onChart.y()};
    const PlotArea& area = m_drawing->area();
    // The replay points are drawn over the lines.
    if (const auto replay = replayNear(m_model, area, pointer, PlotDrawing::kReplaySize / 2.0))
        return replayTip(*replay);
    if (const auto line = lineNear(m_model.lines(), area, pointer, kHoverPixels))
        return lineTip(*line, area.value(pointer).minutes);
    return {};
}

void CostChart::showTip(QPoint at, QPoint global) {
    const QString tip = tipAt(at);
    if (tip.isEmpty()) {
        if (m_tipShown)
            QToolTip::hideText();
        m_tipShown = false;
        return;
    }
    const QString text = tipText(tip);
    // Qt hides a tip a moment after it is told to; told to show it again
    // unchanged meanwhile (the pointer off the line and back), it does
    // nothing and the tip goes. Given to the other widget it is a new tip.
    if (!m_tipShown && QToolTip::isVisible() && QToolTip::text() == text)
        m_tipOwner = m_tipOwner == this ? viewport() : static_cast<QWidget*>(this);
    QToolTip::showText(global, text, m_tipOwner, QRect(), kTipMilliseconds);
    m_tipShown = true;
}

void CostChart::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    showTip(event->position().toPoint(), event->globalPosition().toPoint());
}

bool CostChart::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // The view would hide the tip, finding no item with a tooltip of
        // its own under the pointer, while the pointer rests on a line.
        const auto* help = static_cast<QHelpEvent*>(event);
        showTip(help->pos(), help->globalPos());
        return true;
    }
    if (event->type() == QEvent::Leave && m_tipShown) {
        QToolTip::hideText();
        m_tipShown = false;
    }
    return QChartView::viewportEvent(event);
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
