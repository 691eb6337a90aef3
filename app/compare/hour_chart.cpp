#include "app/compare/hour_chart.h"

#include "core/formats/usage_lines.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace tariff {

namespace {

constexpr int kHours = 24;

// The figure the usage text shows, so a bar is as tall as its number (read
// by Qt, whatever the C locale's decimal point).
double shownMinutes(const UsageReport& report, std::uint64_t seconds) {
    return QString::fromStdString(minutesPerMonthText(report, seconds, '.')).toDouble();
}

void setBand(QAreaSeries* band, double from, double to) {
    QLineSeries* upper = band->upperSeries();
    if (from >= to) {
        upper->clear();
        band->setVisible(false);
        return;
    }
    // Bar h covers h - 0.5 … h + 0.5 on the band axis.
    upper->replace(QList<QPointF>{{from - 0.5, 1.0}, {to - 0.5, 1.0}});
    band->setVisible(true);
}

} // namespace

HourChart::HourChart(QWidget* parent) : QChartView(new QChart, parent) {
    setObjectName(QStringLiteral("HourChart"));
    setRenderHint(QPainter::Antialiasing);
    // Low enough to be seen whole in the panel of a small screen.
    setMinimumHeight(180);
    QChart* chart = this->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(QStringLiteral("Минут в месяц по часам суток"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Narrow margins: in a narrow panel the legend's three names stay whole.
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->layout()->setContentsMargins(0, 0, 0, 0);

    // The bars stand on the categories; the hours are labelled on the band
    // axis, every third, since 24 labels do not fit a panel's width.
    auto* hours = new QBarCategoryAxis(chart);
    for (int hour = 0; hour < kHours; ++hour)
        hours->append(QString::number(hour));
    hours->setLabelsVisible(false);
    hours->setGridLineVisible(false);
    hours->setLineVisible(false);
    chart->addAxis(hours, Qt::AlignBottom);
    m_bandAxis = new QValueAxis(chart);
    m_bandAxis->setRange(-0.5, kHours - 0.5);
    m_bandAxis->setTickType(QValueAxis::TicksDynamic);
    m_bandAxis->setTickAnchor(0);
    m_bandAxis->setTickInterval(3);
    m_bandAxis->setLabelFormat(QStringLiteral("%.0f"));
    m_bandAxis->setGridLineVisible(false);
    m_bandAxis->setTitleText(QStringLiteral("Час начала звонка"));
    chart->addAxis(m_bandAxis, Qt::AlignBottom);
    auto* bandHeight = new QValueAxis(chart);
    bandHeight->setRange(0, 1);
    bandHeight->setVisible(false);
    chart->addAxis(bandHeight, Qt::AlignRight);
    m_minutesAxis = new QValueAxis(chart);
    m_minutesAxis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(m_minutesAxis, Qt::AlignLeft);

    // The bands first, so the bars are drawn over them.
    for (QAreaSeries*& band : m_bands) {
        band = new QAreaSeries(new QLineSeries(chart));
        band->setName(QStringLiteral("Ночь тарифа"));
        QColor shade = palette().color(QPalette::Highlight);
        shade.setAlpha(45);
        band->setColor(shade);
        band->setBorderColor(Qt::transparent);
        chart->addSeries(band);
        band->attachAxis(m_bandAxis);
        band->attachAxis(bandHeight);
    }
    auto* bars = new QStackedBarSeries(chart);
    m_incoming = new QBarSet(QStringLiteral("Входящие"), bars);
    m_outgoing = new QBarSet(QStringLiteral("Исходящие"), bars);
    for (QBarSet* set : {m_incoming, m_outgoing}) {
        for (int hour = 0; hour < kHours; ++hour)
            set->append(0);
        bars->append(set);
    }
    bars->setBarWidth(0.8);
    chart->addSeries(bars);
    bars->attachAxis(hours);
    bars->attachAxis(m_minutesAxis);
    clearNightWindow();
}

void HourChart::clearNightWindow() {
    setBand(m_bands[0], 0, 0);
    setBand(m_bands[1], 0, 0);
    nameTheNightOnce();
}

// A series shown again shows its legend entry again: the second band's is
// hidden after every change, so a night across midnight is named once.
void HourChart::nameTheNightOnce() {
    for (QLegendMarker* marker : chart()->legend()->markers(m_bands[1]))
        marker->setVisible(false);
}

void HourChart::showUsage(const UsageReport& report) {
    double highest = 0;
    for (int hour = 0; hour < kHours; ++hour) {
        const DirectionTalk& talk = report.summary.byHour[static_cast<std::size_t>(hour)];
        const double in = shownMinutes(report, talk[CallDirection::Incoming]);
        const double out = shownMinutes(report, talk[CallDirection::Outgoing]);
        m_incoming->replace(hour, in);
        m_outgoing->replace(hour, out);
        highest = std::max(highest, in + out);
    }
    m_minutesAxis->setRange(0, highest > 0 ? highest * 1.1 : 1.0);
    m_minutesAxis->applyNiceNumbers();
}

void HourChart::setNightWindow(const CallTerms& terms) {
    const double start = terms.nightStartMinute / 60.0;
    const double end = terms.nightEndMinute / 60.0;
    if (start <= end) {
        setBand(m_bands[0], start, end);
        setBand(m_bands[1], 0, 0);
    } else {
        setBand(m_bands[0], start, kHours);
        setBand(m_bands[1], 0, end);
    }
    nameTheNightOnce();
}

std::vector<std::pair<double, double>> HourChart::shadedHours() const {
    std::vector<std::pair<double, double>> hours;
    for (QAreaSeries* band : m_bands) {
        const QList<QPointF> points = band->upperSeries()->points();
        if (band->isVisible() && points.size() == 2)
            hours.emplace_back(points[0].x() + 0.5, points[1].x() + 0.5);
    }
    return hours;
}

} // namespace tariff
