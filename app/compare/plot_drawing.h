#pragma once

#include "core/chart/plot_area.h"

#include <QFont>
#include <QGraphicsItem>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <QTransform>

#include <cstddef>
#include <optional>
#include <vector>

namespace tariff {

// Everything the cost chart draws over its plot, in the chart's values
// (minutes across, cost up), in the order it is drawn: the cheapest's thick
// line under the tariffs' lines, the current tariff's line over the others,
// then my minutes, the break-even marks and the replay points over them.
struct PlotContents {
    struct Line {
        QPen pen;
        QList<QPointF> points;
    };
    struct Dot {
        QPointF point;
        QColor colour;
        bool current = false; // the current tariff's, drawn over the rest
    };
    // My minutes past an edge of the minutes shown: an arrow at that edge;
    // its text is an item of the chart's (PlotDrawing::arrowTextAt).
    struct Arrow {
        bool right = true;
        QString text;
    };

    QList<QPointF> envelope;
    std::vector<Line> lines;
    std::optional<std::size_t> currentLine; // an index into lines
    QList<QPointF> myMinutes;               // from the bottom of the cost axis to its top, or none
    std::optional<Arrow> myMinutesArrow;
    std::vector<QPointF> marks;
    std::vector<Dot> replays;
};

// The cheapest tariff's thick line, drawn under the others, and the dashed
// line of my minutes.
QPen cheapestPen();
QPen myMinutesPen();

// One item that paints all of PlotContents with QPainter: thousands of lines
// cost one paint, where a chart series per line cost its own items, signals
// and layout. Its contents and area are its owner's to keep. On the screen
// the lines under the current one are kept as a picture until one of them
// changes, so typing into a tariff among thousands paints one line; a file
// or a printout gets every line drawn anew.
class PlotDrawing : public QGraphicsItem {
public:
    // Diameters of the dots, in pixels.
    static constexpr int kMarkSize = 11;
    static constexpr int kReplaySize = 12;

    PlotDrawing(const PlotContents& contents, QGraphicsItem* parent);

    // The plot's rectangle and values, in the parent's coordinates; the font
    // of the arrow's text, which the arrow is as high as.
    void setArea(const PlotArea& area);
    const PlotArea& area() const { return m_area; }
    void setFont(const QFont& font) { m_font = font; }
    // Where the arrow's text of that size goes, its top left.
    QPointF arrowTextAt(bool right, QSizeF text) const;
    // After the contents changed; onlyCurrentLine: nothing but the current
    // line and replay did (what lies under them is as it was).
    void contentsChanged(bool onlyCurrentLine);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRectF plotRect() const;
    // What lies under the current line, straight onto the painter or, on
    // the screen, through the picture of it; then what lies over it.
    void drawUnder(QPainter& painter);
    void drawUnderOnScreen(QPainter& painter);
    void drawOver(QPainter& painter);
    void drawReplays(QPainter& painter, bool current) const;
    void drawLine(QPainter& painter, const QList<QPointF>& points, bool segments);
    void drawArrow(QPainter& painter, const PlotContents::Arrow& arrow) const;
    QPointF pixels(QPointF value) const;

    const PlotContents& m_contents;
    PlotArea m_area;
    QFont m_font;
    // Reused by every line.
    std::vector<PixelPoint> m_pixels;
    QPolygonF m_polyline;
    // The picture of what lies under the current line, in device pixels:
    // where it goes, and the transformation and area it was drawn with.
    QImage m_under;
    QRect m_underPixels;
    QTransform m_underTransform;
    PlotArea m_underArea;
    bool m_underValid = false;
};

} // namespace tariff
