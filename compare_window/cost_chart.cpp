/*
 * Draws each participating tariff's cost as a sampled line, with the cheapest ranges, their
 * changes and the replayed costs of a usage report over the same axes. Both public entry points
 * lead to show, which samples costs, fits the axes and ends in showMyCalls, since the vertical
 * line needs the final cost axis. Series are reused between calls, and hover handlers hold
 * positions in m_lines or m_replays, not pointers. The comparison and the report are kept by
 * pointer for the tips, so both must outlive the chart's use of them.
 */
#include "compare_window/cost_chart.h"

#include "calc/cost_model.h"
#include "calc/error.h"
#include "calc/number_text.h"
#include "compare/ranges_text.h"
#include "compare_window/shown_name.h"
#include "results/cost_text.h"
#include "window/qt_text.h"

#include <QChart>
#include <QCursor>
#include <QFontMetrics>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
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
    // Any separator other than a comma selects the C locale.
    QLocale locale =
        decimalSeparator == ',' ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// As many decimals as the ticks need: steps of 0,5 print "0,5" and "1,5", not
// "0" and "2".
int tickDecimals(const QValueAxis& axis) {
    // At least one interval, so a single tick doesn't divide by zero.
    const double step = (axis.max() - axis.min()) / std::max(1, axis.tickCount() - 1);
    int decimals = 0;
    // Multiplies by ten until the step is whole within rounding error, at six decimals at the
    // latest: 0.25 becomes 2.5, then 25, which gives 2.
    for (double scaled = step; decimals < 6; ++decimals, scaled *= 10)
        if (std::abs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, scaled))
            break;
    return decimals;
}

// The series must already be in the chart: the legend has no marker for it before that.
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
    QChart* chart = this->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);

    // The chart owns the axes and the series below, so the raw pointers stay valid as long as it
    // does.
    m_minutesAxis = new QValueAxis(chart);
    m_minutesAxis->setTitleText(QStringLiteral("Минут в месяц"));
    m_minutesAxis->setLabelFormat(QStringLiteral("%.0f"));
    m_costAxis = new QValueAxis(chart);
    // Makes the axes print in the chart's locale, which show sets from the decimal separator.
    chart->setLocalizeNumbers(true);
    chart->addAxis(m_minutesAxis, Qt::AlignBottom);
    chart->addAxis(m_costAxis, Qt::AlignLeft);

    // Added first, so the tariffs' lines are drawn over it.
    m_envelope = new QLineSeries(chart);
    m_envelope->setName(QStringLiteral("Самый дешёвый"));
    QPen pen(QColor(255, 200, 0, 170));
    pen.setWidth(9);
    pen.setCapStyle(Qt::RoundCap);
    m_envelope->setPen(pen);
    chart->addSeries(m_envelope);
    // Axes can be attached only after the series has joined the chart.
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
}

// The rate is used only for rubles, so a product that fails there leaves the dollar cost
// available.
Extended CostChart::exactCost(const ComparedTariff& tariff, Extended minutes, Currency currency) {
    const Real48 usd = tariff.exactCost(minutes);
    // Rubles as the table makes them: the kept dollars times the rate.
    return currency == Currency::usd ? usd.value() : rubleCost(usd, tariff.params().exchangeRate);
}

// Narrowed to double only at the end, for Qt's coordinates; the hover tip prints the exactCost
// value instead.
double CostChart::shownCost(const ComparedTariff& tariff, Extended minutes, Currency currency) {
    return static_cast<double>(exactCost(tariff, minutes, currency));
}

// Grows and shrinks at the end only, so the remaining lines keep their positions and the handlers
// bound to them.
void CostChart::setLineCount(std::size_t count) {
    while (m_lines.size() > count) {
        // removeSeries hands ownership back to the caller, hence the delete.
        chart()->removeSeries(m_lines.back().series);
        delete m_lines.back().series;
        m_lines.pop_back();
    }
    while (m_lines.size() < count) {
        auto* series = new QLineSeries(chart());
        const std::size_t line = m_lines.size();
        chart()->addSeries(series);
        series->attachAxis(m_minutesAxis);
        series->attachAxis(m_costAxis);
        // Captures the position, not a reference into m_lines, which would dangle when the vector
        // reallocates.
        connect(series, &QLineSeries::hovered, this,
                [this, line](QPointF point, bool state) { showHover(line, point, state); });
        // Tariff 0 is provisional. A changed line count makes show sample every line, and that
        // writes the real index.
        m_lines.push_back({0, series});
    }
}

// Same scheme as setLineCount, but marks need no hover handler: their label already shows the
// minutes.
void CostChart::setMarkCount(std::size_t count) {
    while (m_marks.size() > count) {
        chart()->removeSeries(m_marks.back());
        delete m_marks.back();
        m_marks.pop_back();
    }
    while (m_marks.size() < count) {
        auto* mark = new QScatterSeries(chart());
        mark->setMarkerSize(11);
        mark->setColor(Qt::black);
        mark->setBorderColor(Qt::white);
        mark->setPointLabelsVisible(true);
        // Lets the label of a mark near the edge run past the plot area.
        mark->setPointLabelsClipping(false);
        chart()->addSeries(mark);
        mark->attachAxis(m_minutesAxis);
        mark->attachAxis(m_costAxis);
        hideFromLegend(chart(), mark);
        m_marks.push_back(mark);
    }
}

void CostChart::showComparison(const TariffComparison& comparison, Currency currency,
                               int fromMinutes, int toMinutes, char decimalSeparator,
                               const UsageReport* usage) {
    show(comparison, currency, fromMinutes, toMinutes, decimalSeparator, usage, std::nullopt);
}

// For when only this tariff has changed since the last call. The other lines are reused without
// looking at their costs or names; show samples everything if the set of lines, the range or the
// currency differs.
void CostChart::showTariff(const TariffComparison& comparison, std::size_t index, Currency currency,
                           int fromMinutes, int toMinutes, char decimalSeparator,
                           const UsageReport* usage) {
    show(comparison, currency, fromMinutes, toMinutes, decimalSeparator, usage, index);
}

void CostChart::show(const TariffComparison& comparison, Currency currency, int fromMinutes,
                     int toMinutes, char decimalSeparator, const UsageReport* usage,
                     std::optional<std::size_t> only) {
    m_comparison = &comparison;
    // The report's tariffs are looked up by the comparison's indexes, so a report with another
    // number of tariffs is ignored.
    m_usage =
        usage != nullptr && usage->tariffs.size() == comparison.tariffs().size() ? usage : nullptr;
    const auto& tariffs = comparison.tariffs();
    const Extended from = fromMinutes;
    // Keeps the range at least one minute wide: 100 to 100 is shown as 100 to 101.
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
    // An empty index means every line is sampled.
    if (!keep)
        only.reset();
    // Stored only now, because the test above compares the new values with those of the last call.
    m_currency = currency;
    m_decimalSeparator = decimalSeparator;
    m_from = from;
    m_to = to;
    setLineCount(taking.size());

    // Low above high means that no finite cost has been seen yet.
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
        // A reused line adds its stored extremes, so the cost axis still fits it. Low stays above
        // high for a line without a finite point, which adds nothing.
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
            // Both ends are included, hence kSteps + 1 points: over 0 to 1000 the steps fall on 0,
            // 10, 20 and so on to 1000.
            const Extended minutes = from + (to - from) * step / kSteps;
            // Caught per point, so one refused talk time doesn't lose the rest of the line.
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
        line.series->setName(
            shownName(qtText(tariff.name()), QFontMetrics(chart()->legend()->font())));
        // Replaced in one go, so the chart updates once and not for every point.
        line.series->replace(points);
    }

    // The replayed costs widen the axis too, or their points could fall outside the plot.
    if (m_usage != nullptr)
        for (std::size_t t : taking)
            if (!m_usage->tariffs[t].error)
                cover(static_cast<double>(m_usage->tariffs[t].replay(currency)));

    // The envelope and its marks: each range clipped to the shown minutes.
    points.clear();
    // The minutes of each change and the tariff that becomes the cheapest there.
    std::vector<std::pair<Extended, std::size_t>> changes;
    const auto& ranges = comparison.ranges(currency);
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        const CheapestRange& range = ranges[r];
        // With 100 to 500 shown, a range of 0 to 300 is drawn from 100 to 300, and one without an
        // end stops at 500.
        const Extended start = std::max(range.from, from);
        const Extended end = range.to ? std::min(*range.to, to) : to;
        // The first range follows no other, so its start is not a change. The unclipped start is
        // tested, or a range begun before the shown minutes would get a mark at the left edge.
        if (r > 0 && range.from >= from && range.from <= to)
            changes.emplace_back(range.from, range.tariff);
        // The range lies wholly outside the shown minutes.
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

    setMarkCount(changes.size());
    for (std::size_t c = 0; c < changes.size(); ++c) {
        const auto& [minutes, tariff] = changes[c];
        QScatterSeries* mark = m_marks[c];
        // Stays zero if the cost is refused, so there is still one mark per change.
        double cost = 0;
        try {
            cost = shownCost(tariffs[tariff], minutes, currency);
        } catch (const MathError&) {
        }
        mark->setName(qtText(minutesText(minutes, decimalSeparator)));
        // The label format is literal text apart from its @ fields.
        mark->setPointLabelsFormat(mark->name() + QStringLiteral(" мин"));
        mark->replace(QList<QPointF>{QPointF(static_cast<double>(minutes), cost)});
    }

    m_minutesAxis->setRange(static_cast<double>(from), static_cast<double>(to));
    // No finite cost at all: an arbitrary 0 to 1 keeps the axis valid.
    if (!std::isfinite(low)) {
        low = 0;
        // Equal costs would give the axis no height: all at 5 becomes 5 to 6.
        high = 1;
    } else if (high - low < 1e-9) {
        high = low + 1;
    }
    // Costs start from zero unless some are negative.
    m_costAxis->setRange(low >= 0 ? 0.0 : low - (high - low) * 0.05, high + (high - low) * 0.05);
    // Changes the range and the tick count, so the label decimals and the vertical line must be
    // worked out after it.
    m_costAxis->applyNiceNumbers();
    // Set only when changed: either lays the axes out again.
    const QLocale locale = labelLocale(decimalSeparator);
    if (chart()->locale() != locale)
        chart()->setLocale(locale);
    // A tick step of 0.5 gives "%.1f".
    const QString format = QStringLiteral("%.%1f").arg(tickDecimals(*m_costAxis));
    if (m_costAxis->labelFormat() != format)
        m_costAxis->setLabelFormat(format);
    m_costAxis->setTitleText(currencyHeading(currency));
    // Last, as it reads the fitted cost axis and the lines' colours.
    showMyCalls(taking, only);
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
    // Spans the whole cost axis, so it is redrawn on each call, even when the points below are
    // kept.
    m_myMinutes->replace(
        QList<QPointF>{QPointF(minutes, m_costAxis->min()), QPointF(minutes, m_costAxis->max())});
    // Positions in taking, which are also those in m_lines, not tariff indexes.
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
    // The other points are left as they are, which relies on the report's minutes and their own
    // costs not having changed.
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
        // The point takes the colour of its tariff's line, which ties the two together without a
        // legend entry.
        series->setColor(m_lines[k].series->color());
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

// Needs a report and a valid position; showReplayHover checks both first.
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

// Leaving the point hides the tip. The position is checked because it was captured when the series
// was made.
void CostChart::showReplayHover(std::size_t point, bool state) {
    if (!state || m_usage == nullptr || point >= m_replays.size()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), tipText(replayTip(point)), this);
}

void CostChart::showHover(std::size_t line, QPointF point, bool state) {
    if (!state || m_comparison == nullptr || line >= m_lines.size()) {
        QToolTip::hideText();
        return;
    }
    const ComparedTariff& tariff = m_comparison->tariffs()[m_lines[line].tariff];
    // The tip is for whole, non-negative minutes, with the cost computed anew there: 149.6 is
    // shown as 150 and -0.4 as 0.
    const Extended minutes = std::max(0.0, std::round(point.x()));
    QString text = qtText(tariff.name()) + QLatin1Char('\n') +
                   qtText(minutesText(minutes, m_decimalSeparator)) + QStringLiteral(" мин: ");
    // A refused cost puts the error's message in the tip in place of the amount.
    try {
        const Extended cost = exactCost(tariff, minutes, m_currency);
        text += qtText(costText(cost, m_decimalSeparator)) + QLatin1Char(' ') +
                currencyHeading(m_currency);
    } catch (const Error& error) {
        text += qtText(error.message());
    }
    QToolTip::showText(QCursor::pos(), tipText(text), this);
}

} // namespace tariff
