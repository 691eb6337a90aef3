#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <vector>

class QGraphicsItem;
class QGraphicsScene;

namespace tariff {

// A line of text as a scene draws it: from its baseline's left end, in the
// item's coordinates, which transform maps to the scene's.
struct PlacedText {
    QString text;
    QFont font;
    QColor colour;
    QTransform transform;
    QPointF baseline;
};

// Qt's SVG writer breaks a line into a <text> per run of one script and font
// ("USD/" and "мес."), placed by Qt's own measures, and a renderer that
// measures otherwise (librsvg) draws the pieces apart or over each other.
// So a chart's texts are taken out of the scene's drawing and written as
// whole lines, one <text> each, which any renderer lays out itself.
class SceneTexts {
public:
    // The lines of the scene's shown text items. Their items are hidden
    // while this lives, so that the scene is drawn without them.
    explicit SceneTexts(QGraphicsScene& scene);
    ~SceneTexts();
    SceneTexts(const SceneTexts&) = delete;
    SceneTexts& operator=(const SceneTexts&) = delete;

    const std::vector<PlacedText>& lines() const { return m_lines; }

    // The lines as SVG <text> elements, their sizes in the scene's pixels
    // for fonts laid out at dpi (points × dpi / 72, as the scene drew them).
    QByteArray svgElements(double dpi) const;

private:
    std::vector<PlacedText> m_lines;
    std::vector<QGraphicsItem*> m_hidden;
};

// An SVG document with elements added last, so they are drawn over the rest.
QByteArray withSvgElements(const QByteArray& svg, const QByteArray& elements);

} // namespace tariff
