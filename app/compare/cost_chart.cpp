#include "app/compare/cost_chart.h"

#include "app/compare/shown_name.h"
#include "app/compare/tariff_colours.h"
#include "core/calc/cost_model.h"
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

// As many decimals as the ticks need: steps of 0,5 print "0,5" and "1,5", not
// "0" and "2".
int tickDecimals(const QValueAxis& axis) {
    const double step = (axis.max() - axis.min()) / std::max(1, axis.tickCount() - 1);
    int decimals = 0;
    for (double scaled = step; decimals < 6; ++decimals, scaled *= 10)
        if (std::abs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, scaled))
            break;
    return decimals;
}

// In pixels on screen.
double segmentDistance(QPointF point, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double squared = QPointF::dotProduct(ab, ab);
    const double along =
        squared > 0 ? std::clamp(QPointF::dotProduct(point - a, ab) / squared, 0.0, 1.0) : 0.0;
    return QLineF(point, a + along * ab).length();
}

// Ticks on the minutes axis: at most this many, and no more than leave each
// label its width and this much room beside it. Qt cuts a label to the
// axis's width over the tick count less 8 pixels of padding ("1000..."), so
// the room is that and a gap between labels.
constexpr int kMostMinutesTicks = 11;
constexpr double kMinutesLabelRoom = 16;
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

Extended CostChart::exactCost(const ComparedTariff& tariff, Extended minutes, Currency currency) {
    const Real48 usd = tariff.exactCost(minutes);
    // Rubles as the table makes them: the kept dollars times the rate.
    return currency == Currency::usd ? usd.value() : rubleCost(usd, tariff.params().exchangeRate);
}

double CostChart::shownCost(const ComparedTariff& tariff, Extended minutes, Currency currency) {
    return static_cast<double>(exactCost(tariff, minutes, currency));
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
    m_comparison = &comparison;
    m_usage =
        usage != nullptr && usage->tariffs.size() == comparison.tariffs().size() ? usage : nullptr;
    const auto& tariffs = comparison.tariffs();
    const Extended from = fromMinutes;
    const Extended to = std::max(toMinutes, fromMinutes + 1);

    std::vector<std::size_t> taking;
    for (std::size_t i = 0; i < tariffs.size(); ++i)
        if (tariffs[i].takesPart())
            taking.push_back(i);
    // The other lines are kept when they are the same tariffs' over the
    // same minutes in the same currency.
    bool keep = only && m_lines.size() == taking.size() && currency == m_currency &&
                from == m_from && to == m_to;
    for (std::size_t k = 0; keep && k < taking.size(); ++k)
        keep = m_lines[k].tariff == taking[k];
    if (!keep)
        only.reset();
    m_currency = currency;
    m_decimalSeparator = decimalSeparator;
    m_from = from;
    m_to = to;
    setLineCount(taking.size());

    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    auto cover = [&](double cost) {
        if (std::isfinite(cost)) {
            low = std::min(low, cost);
            high = std::max(high, cost);
        }
    };
    QList<QPointF> points;
    for (std::size_t k = 0; k < taking.size(); ++k) {
        TariffLine& line = m_lines[k];
        if (only && taking[k] != *only) {
            if (line.low <= line.high) {
                cover(line.low);
                cover(line.high);
            }
            continue;
        }
        const ComparedTariff& tariff = tariffs[taking[k]];
        points.clear();
        points.reserve(kSteps + 1);
        line.low = std::numeric_limits<double>::infinity();
        line.high = -line.low;
        for (int step = 0; step <= kSteps; ++step) {
            const Extended minutes = from + (to - from) * step / kSteps;
            try {
                const double cost = shownCost(tariff, minutes, currency);
                points.append(QPointF(static_cast<double>(minutes), cost));
                if (std::isfinite(cost)) {
                    line.low = std::min(line.low, cost);
                    line.high = std::max(line.high, cost);
                }
                cover(cost);
            } catch (const MathError&) {
                // A talk time the cost model refuses has no point.
            }
        }
        line.tariff = taking[k];
        // By its place among all tariffs, not among the lines.
        const QPen pen = tariffPen(line.tariff);
        if (line.series->pen() != pen)
            line.series->setPen(pen);
        line.series->setName(
            shownName(qtText(tariff.name()), QFontMetrics(chart()->legend()->font())));
        line.series->replace(points);
    }

    if (m_usage != nullptr)
        for (std::size_t t : taking)
            if (!m_usage->tariffs[t].error)
                cover(static_cast<double>(m_usage->tariffs[t].replay(currency)));

    // The envelope and its marks: each range clipped to the shown minutes.
    points.clear();
    std::vector<std::pair<Extended, std::size_t>> changes;
    const auto& ranges = comparison.ranges(currency);
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        const CheapestRange& range = ranges[r];
        const Extended start = std::max(range.from, from);
        const Extended end = range.to ? std::min(*range.to, to) : to;
        if (r > 0 && range.from >= from && range.from <= to)
            changes.emplace_back(range.from, range.tariff);
        if (start > end)
            continue;
        try {
            const ComparedTariff& tariff = tariffs[range.tariff];
            points.append(QPointF(static_cast<double>(start), shownCost(tariff, start, currency)));
            points.append(QPointF(static_cast<double>(end), shownCost(tariff, end, currency)));
        } catch (const MathError&) {
        }
    }
    m_envelope->replace(points);
    // Nothing priced, nothing cheapest: no legend entry for it either.
    for (QLegendMarker* marker : chart()->legend()->markers(m_envelope))
        marker->setVisible(!points.isEmpty());

    setMarkCount(changes.size());
    for (std::size_t c = 0; c < changes.size(); ++c) {
        const auto& [minutes, tariff] = changes[c];
        QScatterSeries* mark = m_marks[c];
        double cost = 0;
        try {
            cost = shownCost(tariffs[tariff], minutes, currency);
        } catch (const MathError&) {
        }
        mark->setName(qtText(minutesText(minutes, decimalSeparator)));
        mark->replace(QList<QPointF>{QPointF(static_cast<double>(minutes), cost)});
        m_markLabels[c]->setText(mark->name() + QStringLiteral(" мин"));
    }

    m_minutesAxis->setRange(static_cast<double>(from), static_cast<double>(to));
    m_minutes = {fromMinutes, std::max(toMinutes, fromMinutes + 1)};
    showMinutesTicks();
    if (!std::isfinite(low)) {
        low = 0;
        high = 1;
    } else if (high - low < 1e-9) {
        high = low + 1;
    }
    // Costs start from zero unless some are negative.
    m_costAxis->setRange(low >= 0 ? 0.0 : low - (high - low) * 0.05, high + (high - low) * 0.05);
    m_costAxis->applyNiceNumbers();
    // Set only when changed: either lays the axes out again.
    const QLocale locale = labelLocale(decimalSeparator);
    if (chart()->locale() != locale)
        chart()->setLocale(locale);
    const QString format = QStringLiteral("%.%1f").arg(tickDecimals(*m_costAxis));
    if (m_costAxis->labelFormat() != format)
        m_costAxis->setLabelFormat(format);
    m_costAxis->setTitleText(currencyHeading(currency));
    showMyCalls(taking, only);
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
    MinutesTicks ticks;
    for (int most = kMostMinutesTicks; most >= 2; --most) {
        ticks = minutesTicks(m_minutes, most);
        // The longest labels are at the ends.
        const double widest =
            std::max(metrics.horizontalAdvance(locale.toString(ticks.first, 'f', ticks.decimals)),
                     metrics.horizontalAdvance(locale.toString(ticks.last, 'f', ticks.decimals)));
        if (ticks.count * (widest + kMinutesLabelRoom) <= m_ticksWidth)
            break;
    }
    // Ticks from end to end are spread by Qt (Qt adds up the step from the
    // first tick, so a fraction of a minute may miss the last); others are
    // whole minutes, which add up exactly.
    const bool endToEnd = ticks.first == m_minutes.from && ticks.last == m_minutes.to;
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

void CostChart::showMyCalls(const std::vector<std::size_t>& taking,
                            std::optional<std::size_t> only) {
    m_myMinutes->setVisible(m_usage != nullptr);
    if (m_usage == nullptr) {
        clearReplayPoints();
        m_myMinutes->clear();
        return;
    }
    const auto minutes = static_cast<double>(modelMinutes(*m_usage));
    m_myMinutes->replace(
        QList<QPointF>{QPointF(minutes, m_costAxis->min()), QPointF(minutes, m_costAxis->max())});
    std::vector<std::size_t> priced; // the lines with a replay
    for (std::size_t k = 0; k < taking.size(); ++k)
        if (!m_usage->tariffs[taking[k]].error)
            priced.push_back(k);
    // One tariff changed and the same tariffs have points: only its point
    // moves. Adding a series goes through the chart's legend, so making
    // thousands anew took seconds a keystroke.
    bool keep = only && m_replays.size() == priced.size();
    for (std::size_t i = 0; keep && i < priced.size(); ++i)
        keep = m_replays[i].tariff == taking[priced[i]];
    if (keep) {
        for (const ReplayPoint& point : m_replays)
            if (point.tariff == *only)
                point.series->replace(QList<QPointF>{QPointF(
                    minutes, static_cast<double>(m_usage->tariffs[*only].replay(m_currency)))});
        return;
    }
    clearReplayPoints();
    for (std::size_t k : priced) {
        const PricedTariff& tariff = m_usage->tariffs[taking[k]];
        auto* series = new QScatterSeries(chart());
        series->setMarkerSize(12);
        series->setColor(tariffLook(taking[k]).colour);
        series->setBorderColor(Qt::black);
        series->append(minutes, static_cast<double>(tariff.replay(m_currency)));
        chart()->addSeries(series);
        series->attachAxis(m_minutesAxis);
        series->attachAxis(m_costAxis);
        hideFromLegend(chart(), series);
        const std::size_t point = m_replays.size();
        connect(series, &QScatterSeries::hovered, this,
                [this, point](QPointF, bool state) { showReplayHover(point, state); });
        m_replays.push_back({taking[k], series});
    }
}

QString CostChart::replayTip(std::size_t point) const {
    const PricedTariff& priced = m_usage->tariffs[m_replays[point].tariff];
    const QString unit = QLatin1Char(' ') + currencyHeading(m_currency);
    return qtText(priced.name) + QStringLiteral("\nМои звонки: ") +
           qtText(integerText(static_cast<long long>(modelMinutes(*m_usage)))) +
           QStringLiteral(" мин/мес.\nМодель: ") +
           qtText(costText(priced.model(m_currency), m_decimalSeparator)) + unit +
           QStringLiteral("\nПо звонкам: ") +
           qtText(costText(priced.replay(m_currency), m_decimalSeparator)) + unit;
}

void CostChart::showReplayHover(std::size_t point, bool state) {
    m_replayHovered = state && m_usage != nullptr && point < m_replays.size();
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
    const ComparedTariff& tariff = m_comparison->tariffs()[m_lines[line].tariff];
    const Extended minutes = std::max(0.0, std::round(minutesValue));
    QString text = qtText(tariff.name()) + QLatin1Char('\n') +
                   qtText(minutesText(minutes, m_decimalSeparator)) + QStringLiteral(" мин: ");
    try {
        const Extended cost = exactCost(tariff, minutes, m_currency);
        text += qtText(costText(cost, m_decimalSeparator)) + QLatin1Char(' ') +
                currencyHeading(m_currency);
    } catch (const Error& error) {
        text += qtText(error.message());
    }
    return text;
}

} // namespace tariff
