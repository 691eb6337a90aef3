#pragma once

#include "compare/tariff_comparison.h"
#include "compare_window/currency.h"

#include <QChartView>
#include <QString>

#include <cstddef>
#include <vector>

class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace tariff {

// The monthly cost of every tariff against the talk time, from the exact
// cost model; the cheapest ranges drawn thick over the lines and each change
// of the cheapest tariff marked with its minutes. A failed tariff has no
// line. Hovering a line shows the tariff, the minutes and the cost.
class CostChart : public QChartView {
    Q_OBJECT

public:
    // Points per line over the shown range.
    static constexpr int kSteps = 100;

    explicit CostChart(QWidget* parent = nullptr);

    // The comparison must live until the next call.
    void showComparison(const TariffComparison& comparison, Currency currency, int fromMinutes,
                        int toMinutes, char decimalSeparator);

    struct TariffLine {
        std::size_t tariff; // index in the comparison
        QLineSeries* series;
    };
    const std::vector<TariffLine>& lines() const { return m_lines; }
    QLineSeries* envelope() const { return m_envelope; }
    // One per change of the cheapest tariff inside the shown range; the
    // point's label text is the minutes.
    const std::vector<QScatterSeries*>& breakEvenMarks() const { return m_marks; }

    // The cost of a tariff at the minutes in the chosen currency: the exact
    // cost model's dollars, times the tariff's rate for rubles as the table
    // makes them. Throws MathError where the cost model or the product does.
    static Extended exactCost(const ComparedTariff& tariff, Extended minutes, Currency currency);
    // The same as the chart draws it.
    static double shownCost(const ComparedTariff& tariff, Extended minutes, Currency currency);

private:
    void setLineCount(std::size_t count);
    void setMarkCount(std::size_t count);
    void showHover(std::size_t line, QPointF point, bool state);

    QValueAxis* m_minutesAxis = nullptr;
    QValueAxis* m_costAxis = nullptr;
    QLineSeries* m_envelope = nullptr;
    std::vector<TariffLine> m_lines;
    std::vector<QScatterSeries*> m_marks;
    const TariffComparison* m_comparison = nullptr;
    Currency m_currency{};
    char m_decimalSeparator = '.';
};

} // namespace tariff
