#pragma once

#include "app/compare/currency.h"
#include "core/chart/cost_chart_model.h"
#include "core/compare/tariff_comparison.h"
#include "core/usage/usage_report.h"

#include <QChartView>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

class QGraphicsSimpleTextItem;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace tariff {

// The monthly cost of every tariff against the talk time, from the exact
// cost model; the cheapest ranges drawn thick over the lines and each change
// of the cheapest tariff marked with its minutes. A failed tariff has no
// line. It draws what its CostChartModel works out. Each line has its tariff's look
// (tariff_colours.h). The pointer near a line shows the tariff, the minutes and the cost. With a
// call log: a vertical line at the user's minutes per month and on it each tariff's cost by the
// calls (its replay) in its line's colour; hovering one names the tariff, the model estimate and
// the replay.
class CostChart : public QChartView {
    Q_OBJECT

public:
    // Points per line over the shown range.
    static constexpr int kSteps = CostChartModel::kSteps;
    // How far from a line the pointer still shows its tip.
    static constexpr int kHoverPixels = 5;
    // The most tariffs the legend names; the chart is at least 300 pixels
    // high, room for their rows, the cheapest and mine.
    static constexpr std::size_t kLegendLines = 10;

    explicit CostChart(QWidget* parent = nullptr);

    // The comparison and the usage (null: no log) must live until the next
    // call; the usage prices the comparison's tariffs in its order. The
    // minutes are a MinutesRange's, from below to.
    void showComparison(const TariffComparison& comparison, Currency currency, int fromMinutes,
                        int toMinutes, char decimalSeparator, const UsageReport* usage = nullptr);
    // The same after only the tariff at index changed: the other tariffs'
    // lines and replay points are kept when they are the ones shown.
    void showTariff(const TariffComparison& comparison, std::size_t index, Currency currency,
                    int fromMinutes, int toMinutes, char decimalSeparator,
                    const UsageReport* usage = nullptr);

    struct TariffLine {
        std::size_t tariff; // index in the comparison
        QLineSeries* series;
    };
    const std::vector<TariffLine>& lines() const { return m_lines; }
    QLineSeries* envelope() const { return m_envelope; }
    // One per change of the cheapest tariff inside the shown range.
    const std::vector<QScatterSeries*>& breakEvenMarks() const { return m_marks; }
    // Each mark's label, its minutes, in the chart's coordinates; placed so
    // that none covers another or a mark (placeMarkLabels).
    const std::vector<QGraphicsSimpleTextItem*>& breakEvenLabels() const { return m_markLabels; }
    // The line at the user's minutes per month, hidden without a log.
    QLineSeries* myMinutesLine() const { return m_myMinutes; }
    struct ReplayPoint {
        std::size_t tariff; // index in the comparison
        QScatterSeries* series;
    };
    // One per tariff with a line and a replay, empty without a log.
    const std::vector<ReplayPoint>& replayPoints() const { return m_replays; }

    // The tip of a replay point: the tariff, my minutes, the model estimate
    // and the replay.
    QString replayTip(std::size_t point) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void show(const TariffComparison& comparison, Currency currency, int fromMinutes, int toMinutes,
              char decimalSeparator, const UsageReport* usage, std::optional<std::size_t> only);
    void setLineCount(std::size_t count);
    void clearReplayPoints();
    void setMarkCount(std::size_t count);
    void fitLegend();
    // The line within kHoverPixels of the point (chart coordinates), the
    // nearest one.
    std::optional<std::size_t> lineNear(QPointF at) const;
    QString lineTip(std::size_t line, double minutes) const;
    void placeBreakEvenLabels();
    // The minutes axis's ticks for m_minutes and the plot's width.
    void showMinutesTicks();
    void showMyCalls(std::optional<std::size_t> only);
    void showReplayHover(std::size_t point, bool state);

    CostChartModel m_model;
    QValueAxis* m_minutesAxis = nullptr;
    QValueAxis* m_costAxis = nullptr;
    double m_ticksWidth = 0; // the plot's width the ticks were chosen for
    QLineSeries* m_envelope = nullptr;
    std::vector<TariffLine> m_lines;
    std::vector<QScatterSeries*> m_marks;
    std::vector<QGraphicsSimpleTextItem*> m_markLabels;
    QLineSeries* m_myMinutes = nullptr;
    std::vector<ReplayPoint> m_replays;
    bool m_replayHovered = false;
    bool m_lineTipShown = false;
    char m_decimalSeparator = '.';
};

} // namespace tariff
