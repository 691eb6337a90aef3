#include "app/compare/page_flow.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace tariff {

PageFlow::PageFlow(QPagedPaintDevice& device, QPainter& painter)
    : m_device(device), m_painter(painter), m_width(device.width()), m_height(device.height()) {}

void PageFlow::newPage() {
    m_device.newPage();
    m_top = 0;
}

QRectF PageFlow::take(double height) {
    if (!fits(height) && m_top > 0)
        newPage();
    const QRectF band(0, m_top, m_width, height);
    m_top += height;
    return band;
}

void PageFlow::skip(double height) {
    if (m_top > 0)
        m_top = std::min(m_top + height, m_height);
}

void PageFlow::addParagraph(const QString& text, const QFont& font) {
    if (text.isEmpty()) {
        take(QFontMetricsF(font, &m_device).lineSpacing());
        return;
    }
    QTextLayout layout(text, font, &m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(m_width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    for (int k = 0; k < layout.lineCount(); ++k) {
        const QTextLine line = layout.lineAt(k);
        const QRectF band = take(line.height());
        line.draw(&m_painter, QPointF(band.left(), band.top() - line.y()));
    }
}

void PageFlow::addLine(const QString& text, const QFont& font) {
    const QRectF band = take(QFontMetricsF(font, &m_device).lineSpacing());
    m_painter.setFont(font);
    m_painter.drawText(band, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

} // namespace tariff
