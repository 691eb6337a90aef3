#pragma once

#include "app/compare/chart_legend.h"
#include "app/compare/currency.h"
#include "app/compare/plot_drawing.h"
#include "core/chart/cost_chart_model.h"
#include "core/compare/tariff_comparison.h"
#include "core/usage/usage_report.h"

#include <QChartView>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

class QGraphicsSimpleTextItem;
class QLineSeries;
class QValueAxis;

namespace tariff {

// The monthly cost of every tariff against the talk time, from the exact
// cost model; the cheapest ranges drawn thick under the lines and each
// change of the cheapest tariff marked with its minutes. A failed tariff has
// no line. It draws what its CostChartModel works out: Qt Charts lays out
// the axes, one item paints all the lines (PlotDrawing) and another the
// legend (ChartLegend). Each line has its tariff's look (tariff_colours.h).
// The pointer near a line shows the tariff, the minutes and the cost, for
// as long as it stays there. With a call log: a vertical line at the user's
// minutes per month and on it each tariff's cost by the calls (its replay)
// in its line's colour; hovering one names the tariff, the model estimate
// and the replay. My minutes outside the minutes shown are an arrow at that
// edge with their number.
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

    // The tariff whose line is drawn over the others (the one being edited),
    // or none.
    void setCurrentTariff(std::optional<std::size_t> tariff);

    // What is drawn, in the chart's values: minutes across, cost up.
    struct TariffLine {
        std::size_t tariff = 0; // index in the comparison
        QString name;           // as the legend names it
        QPen pen;
        QList<QPointF> points;
    };
    const std::vector<TariffLine>& lines() const { return m_lines; }
    // The cheapest's thick line.
    const QList<QPointF>& envelope() const { return m_contents.envelope; }
    // One per change of the cheapest tariff inside the shown range.
    const std::vector<QPointF>& breakEvenMarks() const { return m_contents.marks; }
    // Each mark's label, its minutes, in the chart's coordinates; placed so
    // that none covers another or a mark (placeMarkLabels).
    const std::vector<QGraphicsSimpleTextItem*>& breakEvenLabels() const { return m_markLabels; }
    // The line at the user's minutes per month, from the bottom of the cost
    // axis to its top; none without a log or while they are not shown.
    const QList<QPointF>& myMinutesLine() const { return m_contents.myMinutes; }
    // The arrow at the edge past which my minutes are; none while they are
    // shown or without a log.
    const std::optional<PlotContents::Arrow>& myMinutesArrow() const {
        return m_contents.myMinutesArrow;
    }
    struct ReplayPoint {
        std::size_t tariff = 0; // index in the comparison
        QPointF point;
        QColor colour;
    };
    // One per tariff with a line and a replay; empty without a log or while
    // my minutes are not shown.
    const std::vector<ReplayPoint>& replayPoints() const { return m_replays; }

    // The tip of a replay point: the tariff, my minutes, the model estimate
    // and the replay.
    QString replayTip(std::size_t point) const;
    // Where a value is drawn, in the viewport's pixels.
    QPoint viewPosition(QPointF value) const;

    // The legend beside the plot: shown while every name fits whole (up to
    // kLegendLines tariffs), always once showWholeLegend was called, never
    // once hideLegend was.
    bool legendShown() const;
    // Its entries' names in order (the cheapest, mine with a log, the
    // tariffs), and the texts it draws for them.
    QStringList legendNames() const;
    QStringList drawnLegendTexts() const;
    QFont legendFont() const;
    // For a picture: the legend shown whatever the count, every tariff's
    // whole name up to nameWidth pixels, cut in the middle past them.
    void showWholeLegend(double nameWidth);
    // For a printout, whose key below the chart names every line.
    void hideLegend();
    // The keys of the lines that are no tariff's: the cheapest's while one
    // is, mine with a log.
    std::vector<ChartLegend::Entry> otherKeys() const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void show(const TariffComparison& comparison, Currency currency, int fromMinutes, int toMinutes,
              char decimalSeparator, const UsageReport* usage, std::optional<std::size_t> only);
    void showLine(std::size_t k, const CostChartModel::Line& line,
                  const TariffComparison& comparison);
    void setMarkCount(std::size_t count);
    void showMyCalls();
    // The current tariff's line among the lines.
    std::optional<std::size_t> currentLine() const;
    // The plot's rectangle and the axes' ranges as the drawing maps them.
    void showPlotArea();
    void placeArrowText();
    // The legend's entries and whether it shows; the chart's right margin
    // makes its room.
    void fitLegend();
    void placeLegend();
    void placeBreakEvenLabels();
    // The minutes axis's ticks for the model's minutes and the plot's width.
    void showMinutesTicks();
    // The tip at a point of the viewport: a replay point's, else the nearest
    // line's; "" for none.
    QString tipAt(QPoint at) const;
    // Shows it, or hides the one shown.
    void showTip(QPoint at, QPoint global);
    QString lineTip(std::size_t line, double minutes) const;

    CostChartModel m_model;
    QValueAxis* m_minutesAxis = nullptr;
    QValueAxis* m_costAxis = nullptr;
    // Attached to both axes with no points: the axes show, and Qt maps
    // values to the plot as the drawing does.
    QLineSeries* m_axesSeries = nullptr;
    double m_ticksWidth = 0; // the plot's width the ticks were chosen for
    PlotContents m_contents;
    PlotDrawing* m_drawing = nullptr;
    ChartLegend* m_legend = nullptr;
    QMargins m_margins; // the chart's own, before the legend's room
    enum class LegendMode { fitting, whole, hidden };
    LegendMode m_legendMode = LegendMode::fitting;
    double m_wholeNameWidth = 0;
    std::optional<std::size_t> m_currentTariff;
    std::vector<TariffLine> m_lines;
    std::vector<QGraphicsSimpleTextItem*> m_markLabels;
    QGraphicsSimpleTextItem* m_arrowText = nullptr;
    std::vector<ReplayPoint> m_replays;
    bool m_tipShown = false;
    QWidget* m_tipOwner = this; // the widget the tip was last shown for
    char m_decimalSeparator = '.';
};

} // namespace tariff
