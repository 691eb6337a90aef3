#pragma once

#include <QFont>
#include <QGraphicsItem>
#include <QPen>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class QGraphicsSimpleTextItem;

namespace tariff {

// The cost chart's legend: a column of entries beside the plot, each a
// stroke of its line's pen and its name. Drawn by the chart itself, as its
// lines are, so it costs nothing while it is not shown.
class ChartLegend : public QGraphicsItem {
public:
    struct Entry {
        QString name;
        QPen pen;
    };

    explicit ChartLegend(QGraphicsItem* parent);

    // Names wider than nameWidth pixels (when above 0) are cut in the middle.
    void setEntries(std::vector<Entry> entries, double nameWidth);
    const std::vector<Entry>& entries() const { return m_entries; }
    void setFont(const QFont& font);
    QFont font() const { return m_font; }
    // Its room, the stroke and the widest name drawn beside it included.
    QSizeF size() const { return m_size; }
    // What it draws for each entry, in order.
    const QStringList& drawnTexts() const { return m_drawn; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void layOut();
    double rowHeight() const;
    double strokeLength() const;

    std::vector<Entry> m_entries;
    double m_nameWidth = 0;
    QFont m_font;
    QStringList m_drawn;
    std::vector<QGraphicsSimpleTextItem*> m_names; // children, one per entry
    QSizeF m_size;
};

} // namespace tariff
