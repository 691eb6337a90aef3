#pragma once

#include "app/compare/currency.h"
#include "core/usage/usage_report.h"

#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

class QLabel;
class QSpinBox;
class QTableWidget;

namespace tariff {

class MonthsChart;
class PanePair;

// «По месяцам»: the comparison's tariffs on the logs' whole billing months,
// as `tariff-report usage` prices them: a row per month with each tariff's
// cost, the month's cheapest marked ("*", bold on a tint), the mean under
// them; «Дешевле всего в N из M месяцев», the yearly saving against the next
// best; a small chart of each tariff's cost per month beside the table (or
// under a tab of its own when there is no room); and the day the months
// start on, which the user may set (0: as the tariffs say).
class MonthsView : public QWidget {
    Q_OBJECT

public:
    explicit MonthsView(QWidget* parent = nullptr);

    // A report priced by billing months (billingDay set); looks: the look of
    // each of its tariffs.
    void showUsage(const UsageReport& usage, const std::vector<std::size_t>& looks,
                   Currency currency, char decimalSeparator);
    // The box shows the day chosen, without telling billingDayChosen.
    void showBillingDay(std::optional<unsigned> day);

    QTableWidget* table() const { return m_table; }
    QLabel* headingLabel() const { return m_heading; }
    QLabel* wonLabel() const { return m_won; }
    QLabel* savingLabel() const { return m_saving; }
    QSpinBox* dayBox() const { return m_day; }
    MonthsChart* chart() const { return m_chart; }
    PanePair* parts() const { return m_parts; }

    // The cell of a month's cheapest tariff carries this in its Qt::UserRole.
    static constexpr int kCheapestRole = Qt::UserRole;

signals:
    // The user set the day (nothing: as the tariffs say).
    void billingDayChosen(std::optional<unsigned> day);

private:
    QSpinBox* m_day = nullptr;
    QLabel* m_heading = nullptr;
    QTableWidget* m_table = nullptr;
    MonthsChart* m_chart = nullptr;
    PanePair* m_parts = nullptr;
    QLabel* m_won = nullptr;
    QLabel* m_saving = nullptr;
};

} // namespace tariff
