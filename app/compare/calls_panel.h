#pragma once

#include "core/tariff/call_terms.h"
#include "core/usage/usage_report.h"

#include <QScrollArea>

class QLabel;
class QTableWidget;

namespace tariff {

class HourChart;

// «Мои звонки»: what the loaded call log adds up to, in the figures of
// `tariff-report usage` (the same lines): the zone the hours are in, the
// period, the calls and minutes per month of each direction, the incoming
// share, what was skipped and why; the minutes per month by hour of day with
// the current tariff's night shaded, and the minutes of each calendar month.
// The window shows it while a log is loaded, beside the chart or, on a small
// screen, under a tab of its own; its contents scroll when it is lower than
// they need.
class CallsPanel : public QScrollArea {
    Q_OBJECT

public:
    explicit CallsPanel(QWidget* parent = nullptr);

    void showUsage(const UsageReport& report, char decimalSeparator);
    // The files the usage was read from, by their names: «Журнал звонков:
    // calls.xml; резервная копия SMS: sms.xml».
    void showFiles(const QStringList& callLogs, const QStringList& smsBackups);
    QString filesText() const;
    // The current tariff's night window, shaded on the hour chart.
    void setNightWindow(const CallTerms& terms);
    void clearNightWindow();

    // The lines shown, top to bottom: period, incoming, outgoing, share, and
    // the skipped ones when any.
    QStringList texts() const;
    // "Часовой пояс: Europe/Moscow".
    QString zoneText() const;
    HourChart* hourChart() const { return m_hours; }
    QTableWidget* monthsTable() const { return m_months; }

    QSize sizeHint() const override;

private:
    void fitMonthsTable();

    QLabel* m_files = nullptr;
    QLabel* m_zone = nullptr;
    QLabel* m_summary = nullptr;
    HourChart* m_hours = nullptr;
    QTableWidget* m_months = nullptr;
};

} // namespace tariff
