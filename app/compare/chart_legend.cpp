#include "app/compare/chart_legend.h"

#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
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

// The names are text items of their own, so that a picture written as SVG
// has each as one text (svg_texts.h); the strokes are painted.
void ChartLegend::layOut() {
    prepareGeometryChange();
    const QFontMetricsF metrics(m_font);
    m_drawn.clear();
    while (m_names.size() > m_entries.size()) {
        delete m_names.back();
        m_names.pop_back();
    }
    while (m_names.size() < m_entries.size())
        m_names.push_back(new QGraphicsSimpleTextItem(this));
    const double row = rowHeight();
    const double left = strokeLength() + metrics.height() / 2;
    double widest = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const QString& name = m_entries[i].name;
        m_drawn << (m_nameWidth > 0 ? metrics.elidedText(name, Qt::ElideMiddle, m_nameWidth)
                                    : name);
        widest = std::max(widest, metrics.horizontalAdvance(m_drawn.back()));
        QGraphicsSimpleTextItem* text = m_names[i];
        text->setFont(m_font);
        text->setText(m_drawn.back());
        text->setPos(left, row * static_cast<double>(i) + (row - metrics.height()) / 2);
    }
    m_size = m_entries.empty() ? QSizeF() : QSizeF(left + widest, row * m_entries.size());
    update();
}

QRectF ChartLegend::boundingRect() const {
    return QRectF(QPointF(0, 0), m_size);
}

void ChartLegend::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const double row = rowHeight();
    const double stroke = strokeLength();
    painter->save();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const double middle = row * static_cast<double>(i) + row / 2;
        QPen pen = m_entries[i].pen;
        // A thick line's caps would stand out of its room.
        pen.setWidthF(std::min(pen.widthF(), row / 2));
        pen.setCapStyle(Qt::FlatCap);
        painter->setPen(pen);
        painter->drawLine(QPointF(0, middle), QPointF(stroke, middle));
    }
    painter->restore();
}

} // namespace tariff
