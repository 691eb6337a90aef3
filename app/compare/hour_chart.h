#pragma once

#include "core/tariff/call_terms.h"
#include "core/usage/usage_report.h"

#include <QChartView>

#include <array>
#include <utility>
#include <vector>

class QAreaSeries;
class QBarSet;
class QValueAxis;

namespace tariff {

// The user's minutes per month by the hour of day a call starts in, incoming
// and outgoing stacked, with the current tariff's night window shaded so the
// user sees how much of their talk falls into it.
class HourChart : public QChartView {
    Q_OBJECT

public:
    explicit HourChart(QWidget* parent = nullptr);

    void showUsage(const UsageReport& report);
    // A window whose start equals its end is no night: nothing is shaded.
    void setNightWindow(const CallTerms& terms);
    // Nothing shaded: no tariff is current.
    void clearNightWindow();

    QBarSet* incoming() const { return m_incoming; }
    QBarSet* outgoing() const { return m_outgoing; }
    // The shaded stretches in hours of the day ([22, 24) and [0, 8) for
    // 22:00–08:00), as drawn.
    std::vector<std::pair<double, double>> shadedHours() const;

private:
    void nameTheNightOnce();

    QBarSet* m_incoming = nullptr;
    QBarSet* m_outgoing = nullptr;
    QValueAxis* m_minutesAxis = nullptr;
    // Over the hour axis: a band drawn from x = hour - 0.5, the left edge
    // of its bar.
    QValueAxis* m_bandAxis = nullptr;
    std::array<QAreaSeries*, 2> m_bands{}; // a window across midnight needs two
};

} // namespace tariff
