#include "app/compare/svg_texts.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QXmlStreamWriter>

namespace tariff {

namespace {

bool shown(const QGraphicsItem& item) {
    return item.isVisible() && item.effectiveOpacity() > 0;
}

// A rich text item's lines, where its document laid them out.
void addDocumentLines(const QGraphicsTextItem& item, std::vector<PlacedText>& lines) {
    const QTextDocument& document = *item.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (layout == nullptr)
            continue;
        for (int k = 0; k < layout->lineCount(); ++k) {
            const QTextLine line = layout->lineAt(k);
            const QString text = block.text().mid(line.textStart(), line.textLength()).trimmed();
            if (text.isEmpty())
                continue;
            const QPointF start = layout->position() +
                                  QPointF(line.naturalTextRect().left(), line.y() + line.ascent());
            lines.push_back(
                {text, item.font(), item.defaultTextColor(), item.sceneTransform(), start});
        }
    }
}

// A plain text item's lines: from its top left, a line spacing apart.
void addSimpleLines(const QGraphicsSimpleTextItem& item, std::vector<PlacedText>& lines) {
    const QFontMetricsF metrics(item.font());
    double baseline = metrics.ascent();
    for (const QString& text : item.text().split(QLatin1Char('\n'))) {
        if (!text.trimmed().isEmpty())
            lines.push_back({text, item.font(), item.brush().color(), item.sceneTransform(),
                             QPointF(0, baseline)});
        baseline += metrics.lineSpacing();
    }
}

// XML 1.0 has no place for most control characters, which a name may hold.
QString xmlText(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t code = c.unicode();
        if ((code < 0x20 && code != '\t') || code == 0xFFFE || code == 0xFFFF || c.isSurrogate())
            c = QChar::ReplacementCharacter;
    }
    return out;
}

QString number(double value) {
    return QString::number(value, 'g', 8);
}

} // namespace

SceneTexts::SceneTexts(QGraphicsScene& scene) {
    for (QGraphicsItem* item : scene.items(Qt::AscendingOrder)) {
        if (!shown(*item))
            continue;
        if (const auto* text = qgraphicsitem_cast<const QGraphicsTextItem*>(item))
            addDocumentLines(*text, m_lines);
        else if (const auto* simple = qgraphicsitem_cast<const QGraphicsSimpleTextItem*>(item))
            addSimpleLines(*simple, m_lines);
        else
            continue;
        m_hidden.push_back(item);
    }
    for (QGraphicsItem* item : m_hidden)
        item->hide();
}

SceneTexts::~SceneTexts() {
    for (QGraphicsItem* item : m_hidden)
        item->show();
}

QByteArray SceneTexts::svgElements(double dpi) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
    for (const PlacedText& line : m_lines) {
        const QFont& font = line.font;
        const double pixels =
            font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / 72;
        const QTransform& t = line.transform;
        xml.writeStartElement(QStringLiteral("text"));
        xml.writeAttribute(QStringLiteral("transform"),
                           QStringLiteral("matrix(%1 %2 %3 %4 %5 %6)")
                               .arg(number(t.m11()), number(t.m12()), number(t.m21()),
                                    number(t.m22()), number(t.dx()), number(t.dy())));
        xml.writeAttribute(QStringLiteral("x"), number(line.baseline.x()));
        xml.writeAttribute(QStringLiteral("y"), number(line.baseline.y()));
        // The family Qt found for the font, which the renderer's font
        // configuration finds too, then any sans-serif.
        xml.writeAttribute(QStringLiteral("font-family"),
                           QStringLiteral("'%1', sans-serif").arg(QFontInfo(font).family()));
        xml.writeAttribute(QStringLiteral("font-size"), number(pixels));
        xml.writeAttribute(QStringLiteral("font-weight"), QString::number(font.weight()));
        if (font.italic())
            xml.writeAttribute(QStringLiteral("font-style"), QStringLiteral("italic"));
        xml.writeAttribute(QStringLiteral("fill"), line.colour.name(QColor::HexRgb));
        if (line.colour.alpha() < 255)
            xml.writeAttribute(QStringLiteral("fill-opacity"), number(line.colour.alphaF()));
        xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        xml.writeCharacters(xmlText(line.text));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    return bytes;
}

QByteArray withSvgElements(const QByteArray& svg, const QByteArray& elements) {
    const qsizetype end = svg.lastIndexOf("</svg>");
    if (end < 0)
        return svg + elements;
    return svg.left(end) + elements + '\n' + svg.mid(end);
}

} // namespace tariff
