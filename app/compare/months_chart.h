#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <vector>

namespace tariff {

// A small chart of each tariff's cost per billing month: a point for each
// month, the points of a tariff joined by lines in the tariff's look, the
// months along the bottom and the costs up the left.
class MonthsChart : public QWidget {
    Q_OBJECT

public:
    struct Line {
        std::size_t look = 0;
        std::vector<double> costs; // one per month
    };

    explicit MonthsChart(QWidget* parent = nullptr);

    // months: the short names along the bottom, one per month.
    void showLines(std::vector<Line> lines, QStringList months);

    const std::vector<Line>& lines() const { return m_lines; }
    // The place of a tariff's point of a month, in this widget's coordinates.
    QPointF pointOf(std::size_t line, std::size_t month) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The plot's rectangle inside the axes' labels.
    QRectF plotArea() const;
    // The costs' lowest and highest tick.
    std::pair<double, double> costRange() const;

    std::vector<Line> m_lines;
    QStringList m_months;
};

} // namespace tariff
