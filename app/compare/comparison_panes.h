#pragma once

#include "app/compare/currency.h"
#include "core/chart/minutes_range.h"
#include "core/compare/tariff_problem.h"
#include "core/compare/typed_profile.h"
#include "gui/separators.h"

#include <QSplitter>

#include <cstddef>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTabBar;

namespace tariff {

class BreakEvenList;
class CostChart;
class LeftOutLabel;
class LevelsTable;
class MessageBar;
class MonthsView;
class MyCallsLabel;
class PanePair;
class RangesLabel;
class TariffComparison;
class TariffEditor;
class TariffList;
class UsageProfileFields;
struct LogShares;
struct NamedTariff;
struct PricedTariff;
struct UsageReport;

// What the comparison window shows inside its frame: the list of tariffs and
// the editor of the current one on the left; on the right a notice when
// there is one, the chart with its range of minutes and the usage profile
// above it, the cheapest ranges in words and what the model leaves out under
// it, beside the panel «Мои звонки» (made by CallLogController), the
// sentence of my calls, and below them the table of levels beside every
// pair's break-even; each pair side by side or one at a time (PanePair), as
// the room allows. It shows
// what it is given and says what the user changed; the window decides.
class ComparisonPanes : public QSplitter {
    Q_OBJECT

public:
    ComparisonPanes(MinutesRange range, const TypedProfile& profile, const Separators& separators,
                    QWidget* parent);

    TariffList* list() const { return m_list; }
    // Null until the first tariff.
    TariffEditor* editor() const { return m_editor; }
    CostChart* chart() const { return m_chart; }
    LevelsTable* table() const { return m_table; }
    // The chart and, while a log is loaded, the panel «Мои звонки»: side by
    // side or one at a time.
    PanePair* chartArea() const { return m_chartArea; }
    // The table and the break-even list, the same way.
    PanePair* levelsArea() const { return m_levelsArea; }
    // Above the levels' area while the logs price plan tariffs by months:
    // its tab and that of «По месяцам», one shown at a time (hidden
    // without the months).
    QTabBar* lowerTabs() const { return m_lowerTabs; }
    MonthsView* monthsView() const { return m_months; }
    // Whether «По месяцам» can be shown; its tab chosen.
    bool monthsShown() const;
    bool monthsChosen() const;
    void chooseMonths(bool chosen);
    // "Дешевле всего в N из M месяцев: NAME" under the sentence of my calls.
    QLabel* monthsWonLabel() const { return m_monthsWon; }
    QLabel* rangesLabel() const;
    QLabel* leftOutLabel() const;
    UsageProfileFields* profileFields() const { return m_profile; }
    BreakEvenList* breakEvens() const { return m_breakEvens; }
    QLabel* myCallsLabel() const;
    // Above the chart: the notices of the files read.
    MessageBar* messageBar() const { return m_messages; }

    // The chart's range as its boxes show it.
    MinutesRange range() const { return m_range; }
    // The boxes show range, without telling rangeEdited().
    void setRange(MinutesRange range);
    // What the pane without tariffs says.
    void setHint(const QString& text);

    // The current row of the list, -1 for none or one past count tariffs.
    int currentRow(std::size_t count) const;

    // The comparison shown, with the log's usage and the calculator's tariff
    // priced on it when a log is loaded; only: the one tariff that changed
    // since the last.
    void showComparison(const TariffComparison& comparison, Currency currency,
                        const UsageReport* usage, const PricedTariff* calculatorTariff,
                        std::optional<std::size_t> only);
    // The tariff in the editor, with the log's shares beside it and the
    // fields of a problem the list names marked; none empties and disables
    // the editor.
    void showTariff(const NamedTariff* tariff, const LogShares* shares);
    void showLogShares(const LogShares* shares);

    // The focus to the list, to the chart's range, to the name of the tariff
    // (selected, scrolled into view).
    void focusList();
    void focusRange();
    void focusName();

signals:
    // A box of the range changed (the other following).
    void rangeEdited(MinutesRange range);
    // A field of the usage profile changed.
    void profileEdited(const TypedProfile& profile);
    // Another row of the list is current.
    void currentChanged();
    // The editor was made, with the first tariff.
    void editorMade(TariffEditor* editor);
    // The user set the billing day in «По месяцам» (nothing: the tariffs').
    void billingDayChosen(std::optional<unsigned> day);
    // «По месяцам» came into view or went out of it, or can no longer be
    // shown.
    void monthsChoiceChanged();

private:
    void createChartPane(QSplitter* right, const TypedProfile& profile);
    QWidget* createRangeBoxes(QWidget* parent);
    TariffEditor& ensureEditor();
    void showProblem();
    void showMonths(const TariffComparison& comparison, Currency currency,
                    const UsageReport* usage);

    Separators m_separators;
    MinutesRange m_range;
    TariffList* m_list = nullptr;
    QStackedWidget* m_editorPane = nullptr;
    QLabel* m_noTariffs = nullptr;
    QScrollArea* m_editorScroll = nullptr;
    TariffEditor* m_editor = nullptr;
    QSpinBox* m_from = nullptr;
    QSpinBox* m_to = nullptr;
    CostChart* m_chart = nullptr;
    UsageProfileFields* m_profile = nullptr;
    RangesLabel* m_ranges = nullptr;
    LeftOutLabel* m_leftOut = nullptr;
    MyCallsLabel* m_myCalls = nullptr;
    PanePair* m_chartArea = nullptr;
    PanePair* m_levelsArea = nullptr;
    QTabBar* m_lowerTabs = nullptr;
    bool m_monthsShown = false;
    MonthsView* m_months = nullptr;
    QLabel* m_monthsWon = nullptr;
    LevelsTable* m_table = nullptr;
    BreakEvenList* m_breakEvens = nullptr;
    MessageBar* m_messages = nullptr;
    // Each tariff's, as last shown: what to change, when known.
    std::vector<std::optional<TariffProblem>> m_problems;
};

} // namespace tariff
