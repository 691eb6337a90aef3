#include "app/compare/plot_drawing.h"

#include "core/chart/polyline.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace tariff {

QPen cheapestPen() {
    QPen pen(QColor(255, 200, 0, 170));
    pen.setWidth(9);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QPen myMinutesPen() {
    QPen pen(Qt::black);
    pen.setWidth(2);
    pen.setStyle(Qt::DashLine);
    return pen;
}

namespace {

// A point the line passes within this many pixels of anyway is left out.
constexpr double kStraightPixels = 0.1;

} // namespace

PlotDrawing::PlotDrawing(const PlotContents& contents, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_contents(contents) {}

void PlotDrawing::setArea(const PlotArea& area) {
    if (area.left != m_area.left || area.top != m_area.top || area.width != m_area.width ||
        area.height != m_area.height)
        prepareGeometryChange();
    m_area = area;
    update();
}

QRectF PlotDrawing::boundingRect() const {
    // Room for the dots and the thick line at the plot's edges, and for the
    // arrow's text, which may stand out of the plot at its left.
    const double spare = kReplaySize;
    return QRectF(m_area.left, m_area.top, m_area.width, m_area.height)
        .adjusted(-spare, -spare, spare, spare);
}

QPointF PlotDrawing::pixels(QPointF value) const {
    const PixelPoint point = m_area.pixels({value.x(), value.y()});
    return {point.x, point.y};
}

// A tariff's line as separate segments: the raster engine strokes those,
// dashed too, several times faster than a polyline two pixels wide.
void PlotDrawing::drawLine(QPainter& painter, const QList<QPointF>& points, bool segments) {
    m_pixels.clear();
    for (const QPointF& value : points)
        m_pixels.push_back(m_area.pixels({value.x(), value.y()}));
    const std::size_t kept = keepBends(m_pixels, kStraightPixels);
    m_polyline.clear();
    for (std::size_t i = 0; i < kept; ++i) {
        const QPointF at(m_pixels[i].x, m_pixels[i].y);
        m_polyline.append(at);
        if (segments && i > 0 && i + 1 < kept)
            m_polyline.append(at);
    }
    if (!segments)
        painter.drawPolyline(m_polyline);
    else if (m_polyline.size() >= 2)
        painter.drawLines(m_polyline.constData(), static_cast<int>(m_polyline.size() / 2));
}

QRectF PlotDrawing::plotRect() const {
    return QRectF(m_area.left, m_area.top, m_area.width, m_area.height);
}

void PlotDrawing::drawReplays(QPainter& painter, bool current) const {
    painter.setPen(QPen(Qt::black, 1));
    for (const PlotContents::Dot& replay : m_contents.replays) {
        if (replay.current != current)
            continue;
        painter.setBrush(replay.colour);
        painter.drawEllipse(pixels(replay.point), kReplaySize / 2.0, kReplaySize / 2.0);
    }
}

// The lines but the current one, my minutes and the other tariffs' replays.
void PlotDrawing::drawUnder(QPainter& painter) {
    painter.save();
    painter.setClipRect(plotRect(), Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    for (std::size_t k = 0; k < m_contents.lines.size(); ++k) {
        if (k == m_contents.currentLine)
            continue;
        painter.setPen(m_contents.lines[k].pen);
        drawLine(painter, m_contents.lines[k].points, true);
    }
    if (!m_contents.myMinutes.isEmpty()) {
        painter.setPen(myMinutesPen());
        drawLine(painter, m_contents.myMinutes, false);
    }
    painter.restore();
    drawReplays(painter, false);
}

// The current tariff's line and replay over everything else, and the marks.
void PlotDrawing::drawOver(QPainter& painter) {
    if (const auto current = m_contents.currentLine;
        current && *current < m_contents.lines.size()) {
        painter.save();
        painter.setClipRect(plotRect(), Qt::IntersectClip);
        painter.setPen(m_contents.lines[*current].pen);
        drawLine(painter, m_contents.lines[*current].points, true);
        painter.restore();
    }
    if (m_contents.myMinutesArrow)
        drawArrow(painter, *m_contents.myMinutesArrow);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    for (const QPointF& mark : m_contents.marks)
        painter.drawEllipse(pixels(mark), kMarkSize / 2.0, kMarkSize / 2.0);
    drawReplays(painter, true);
}

void PlotDrawing::contentsChanged(bool onlyCurrentLine) {
    if (!onlyCurrentLine)
        m_underValid = false;
    update();
}

void PlotDrawing::drawUnderOnScreen(QPainter& painter) {
    const QTransform world = painter.worldTransform();
    // Only what moves on the screen by whole pixels can be a picture.
    if (world.type() > QTransform::TxTranslate) {
        drawUnder(painter);
        return;
    }
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QTransform device = world * QTransform::fromScale(ratio, ratio);
    const QRect pixels = device.mapRect(boundingRect()).toAlignedRect();
    if (!m_underValid || pixels != m_underPixels || device != m_underTransform ||
        !(m_area == m_underArea)) {
        m_under = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        m_under.fill(Qt::transparent);
        QPainter under(&m_under);
        under.setRenderHints(painter.renderHints());
        under.setTransform(device * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
        drawUnder(under);
        under.end();
        m_under.setDevicePixelRatio(ratio);
        m_underPixels = pixels;
        m_underTransform = device;
        m_underArea = m_area;
        m_underValid = true;
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPointF(pixels.topLeft()) / ratio, m_under);
    painter.restore();
}

// A triangle a line of the font high, pointing out of the plot, near its
// top; its text stands beside it, inside (arrowTextAt).
void PlotDrawing::drawArrow(QPainter& painter, const PlotContents::Arrow& arrow) const {
    const double size = QFontMetricsF(m_font).height();
    const double y = m_area.top + size;
    const double edge = arrow.right ? m_area.right() : m_area.left;
    const double back = arrow.right ? -size : size;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const QPointF triangle[] = {
        {edge, y}, {edge + back, y - size / 2}, {edge + back, y + size / 2}};
    painter.drawPolygon(triangle, 3);
}

QPointF PlotDrawing::arrowTextAt(bool right, QSizeF text) const {
    const double size = QFontMetricsF(m_font).height();
    const double gap = size / 3;
    const double y = m_area.top + size - text.height() / 2;
    return right ? QPointF(m_area.right() - size - gap - text.width(), y)
                 : QPointF(m_area.left + size + gap, y);
}

void PlotDrawing::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget) {
    if (!(m_area.width > 0) || !(m_area.height > 0))
        return;
    painter->save();
    painter->save();
    painter->setClipRect(plotRect(), Qt::IntersectClip);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(cheapestPen());
    drawLine(*painter, m_contents.envelope, false);
    painter->restore();
    // A widget is given when the view paints the screen.
    if (widget != nullptr)
        drawUnderOnScreen(*painter);
    else
        drawUnder(*painter);
    drawOver(*painter);
    painter->restore();
}

} // namespace tariff
