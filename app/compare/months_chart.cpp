#include "app/compare/months_chart.h"

#include "app/compare/tariff_colours.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tariff {

namespace {

constexpr int kTicks = 4; // spaces between the cost ticks

// A step of 1, 2 or 5 times a power of ten, about a quarter of the span.
double niceStep(double span) {
    if (span <= 0)
        return 1;
    const double raw = span / kTicks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (raw <= factor * power)
            return factor * power;
    return 10 * power;
}

} // namespace

MonthsChart::MonthsChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MonthsChart"));
    setAccessibleName(QStringLiteral("Стоимость тарифов по месяцам"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MonthsChart::showLines(std::vector<Line> lines, QStringList months) {
    m_lines = std::move(lines);
    m_months = std::move(months);
    update();
}

QSize MonthsChart::sizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("0000000")) * 5,
            fontMetrics().height() * 10};
}

QSize MonthsChart::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("0000000")) * 3,
            fontMetrics().height() * 6};
}

std::pair<double, double> MonthsChart::costRange() const {
    double least = std::numeric_limits<double>::infinity();
    double most = -least;
    for (const Line& line : m_lines)
        for (const double cost : line.costs) {
            least = std::min(least, cost);
            most = std::max(most, cost);
        }
    if (least > most)
        return {0, 1};
    const double step = niceStep(most - least);
    const double low = std::floor(least / step) * step;
    double high = std::ceil(most / step) * step;
    if (high <= low)
        high = low + step;
    return {low, high};
}

QRectF MonthsChart::plotArea() const {
    const QFontMetrics metrics = fontMetrics();
    const auto [low, high] = costRange();
    const int labelWidth = std::max(metrics.horizontalAdvance(QString::number(low, 'f', 0)),
                                    metrics.horizontalAdvance(QString::number(high, 'f', 0)));
    const double left = labelWidth + metrics.averageCharWidth() * 2;
    const double bottom = metrics.height() * 1.8;
    const double top = metrics.height() * 0.6;
    const double right = metrics.averageCharWidth() * 3;
    return QRectF(left, top, std::max(1.0, width() - left - right),
                  std::max(1.0, height() - top - bottom));
}

QPointF MonthsChart::pointOf(std::size_t line, std::size_t month) const {
    const QRectF area = plotArea();
    const auto [low, high] = costRange();
    const std::size_t count = std::max<std::size_t>(1, static_cast<std::size_t>(m_months.size()));
    // Months at the middles of equal slots, so one month is still a point.
    const double x = area.left() +
                     area.width() * (static_cast<double>(month) + 0.5) / static_cast<double>(count);
    const double cost = m_lines.at(line).costs.at(month);
    const double y = area.bottom() - area.height() * (cost - low) / (high - low);
    return {x, y};
}

void MonthsChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QRectF area = plotArea();
    const auto [low, high] = costRange();
    const QFontMetrics metrics = fontMetrics();
    const QColor grid = palette().color(QPalette::Mid);
    painter.setPen(palette().color(QPalette::Text));
    const double step = niceStep(high - low);
    for (double tick = low; tick <= high + step / 2; tick += step) {
        const double y = area.bottom() - area.height() * (tick - low) / (high - low);
        painter.setPen(QPen(grid, 0, Qt::DotLine));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(palette().color(QPalette::Text));
        const QString label = QString::number(tick, 'f', 0);
        painter.drawText(QRectF(0, y - metrics.height() / 2.0, area.left() - 4, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    const double slot = area.width() / std::max<qsizetype>(1, m_months.size());
    // Every month's name when they fit, else every second, third…
    const int nameWidth = m_months.isEmpty() ? 1 : metrics.horizontalAdvance(m_months.front()) + 6;
    const int every = std::max(1, static_cast<int>(std::ceil(nameWidth / std::max(1.0, slot))));
    for (qsizetype m = 0; m < m_months.size(); m += every)
        painter.drawText(QRectF(area.left() + slot * static_cast<double>(m), area.bottom() + 2,
                                slot * every, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, m_months[m]);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        const std::size_t months =
            std::min(line.costs.size(), static_cast<std::size_t>(m_months.size()));
        QPen pen = tariffPen(line.look);
        pen.setWidthF(std::max(1.5, pen.widthF()));
        painter.setPen(pen);
        QPainterPath path;
        for (std::size_t m = 0; m < months; ++m) {
            const QPointF point = pointOf(i, m);
            if (m == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.setBrush(pen.color());
        painter.setPen(QPen(pen.color(), 1));
        for (std::size_t m = 0; m < months; ++m)
            painter.drawEllipse(pointOf(i, m), 3, 3);
    }
}

} // namespace tariff
