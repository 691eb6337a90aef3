#include "app/compare/chart_legend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace tariff {

ChartLegend::ChartLegend(QGraphicsItem* parent) : QGraphicsItem(parent) {}

void ChartLegend::setEntries(std::vector<Entry> entries, double nameWidth) {
    m_entries = std::move(entries);
    m_nameWidth = nameWidth;
    layOut();
}

void ChartLegend::setFont(const QFont& font) {
    m_font = font;
    layOut();
}

double ChartLegend::rowHeight() const {
    return QFontMetricsF(m_font).height() + 4;
}

double ChartLegend::strokeLength() const {
    return QFontMetricsF(m_font).height() * 2;
}

void ChartLegend::layOut() {
    prepareGeometryChange();
    const QFontMetricsF metrics(m_font);
    m_drawn.clear();
    double widest = 0;
    for (const Entry& entry : m_entries) {
        m_drawn << (m_nameWidth > 0 ? metrics.elidedText(entry.name, Qt::ElideMiddle, m_nameWidth)
                                    : entry.name);
        widest = std::max(widest, metrics.horizontalAdvance(m_drawn.back()));
    }
    const double gap = metrics.height() / 2;
    m_size = m_entries.empty()
                 ? QSizeF()
                 : QSizeF(strokeLength() + gap + widest, rowHeight() * m_entries.size());
    update();
}

QRectF ChartLegend::boundingRect() const {
    return QRectF(QPointF(0, 0), m_size);
}

void ChartLegend::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QFontMetricsF metrics(m_font);
    const double row = rowHeight();
    const double stroke = strokeLength();
    const double gap = metrics.height() / 2;
    painter->save();
    painter->setFont(m_font);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const double middle = row * static_cast<double>(i) + row / 2;
        QPen pen = m_entries[i].pen;
        // A thick line's caps would stand out of its room.
        pen.setWidthF(std::min(pen.widthF(), row / 2));
        pen.setCapStyle(Qt::FlatCap);
        painter->setPen(pen);
        painter->drawLine(QPointF(0, middle), QPointF(stroke, middle));
        painter->setPen(Qt::black);
        painter->drawText(QRectF(stroke + gap, middle - row / 2, m_size.width(), row),
                          Qt::AlignLeft | Qt::AlignVCenter, m_drawn[static_cast<qsizetype>(i)]);
    }
    painter->restore();
}

} // namespace tariff
