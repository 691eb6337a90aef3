#pragma once

#include "app/compare/currency.h"
#include "core/compare/tariff_comparison.h"
#include "core/usage/usage_report.h"

#include <QHash>
#include <QTableWidget>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace tariff {

// The 100 talk-time levels down, the tariffs across, each cell the text of
// the calculator's grid for that tariff in the chosen currency; the cheapest
// tariff of each level in that currency marked (bold on a tinted cell) and
// named in the last column, which is shown second and, with the minutes,
// stays in view when the table scrolls sideways; at least two tariffs'
// columns are in view beside them. With a call log two rows come first:
// each tariff at the user's minutes per month by the model and by the calls,
// each row's cheapest marked and named.
class LevelsTable : public QTableWidget {
    Q_OBJECT

public:
    explicit LevelsTable(QWidget* parent = nullptr);

    // The usage (null: no log) prices the comparison's tariffs in its order.
    void showComparison(const TariffComparison& comparison, Currency currency,
                        char decimalSeparator, const UsageReport* usage = nullptr);
    // After showComparison, only the tariff at index changed (its values, its
    // terms or its name), in the same currency: its column, the cheapest
    // marks and names that moved, and its cells of my calls are shown again.
    // Anything else (another count of tariffs, a log loaded or closed) shows
    // the whole comparison.
    void showTariff(const TariffComparison& comparison, std::size_t index, Currency currency,
                    char decimalSeparator, const UsageReport* usage = nullptr);

    // Rows before the levels: 2 with a log, else 0.
    int myCallsRows() const { return m_myCallsRows; }

    // The cell of a level's cheapest tariff carries this in its Qt::UserRole.
    static constexpr int kCheapestRole = Qt::UserRole;

    // The minutes and «Самый дешёвый» drawn over the table's left edge,
    // so they stay when the tariffs' columns scroll sideways under them.
    QTableView* frozenColumns() const { return m_frozen; }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // Never narrower than the frozen columns and two tariffs' columns (the
    // widest two) beside them: the window makes room for them before it
    // shrinks the table past them.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setTariffCount(int count);
    void showChanges();
    int frozenWidth() const;
    // minimumSizeHint()'s width from the columns as they are now.
    int leastWidth() const;
    void placeFrozenColumns();

    // A tariff's heading and tip from its name; whether the heading changed.
    bool showHeading(const ComparedTariff& tariff, std::size_t index);
    // mine: a row of my calls.
    void showCell(int row, int column, const QString& text, bool cheapest, bool mine);
    // Numbers are never cut ("16…"): a column whose new text does not fit is
    // fitted to its contents at the end of the showing.
    void noteWidth(int column, const QString& text, bool bold);
    void fitColumn(int column);
    qreal textWidth(const QString& text, bool bold);
    void fitNotedColumns();
    void showCheapestName(int row, std::optional<std::size_t> cheapest, bool mine);
    // The two rows of my calls: every tariff's cells, or only those of the
    // tariff at `only` and of the cheapest by the calls before and after.
    void showMyCalls(const UsageReport& usage, Currency currency, char decimalSeparator,
                     std::optional<std::size_t> only = std::nullopt);

    // Shown per column: the minutes' heading, the tariffs' names shortened,
    // «Самый дешёвый»; the full names where shortened, one per tariff.
    QStringList m_headings;
    QStringList m_tips;
    // What is marked: the cheapest of each level, and by my calls.
    std::vector<std::optional<std::size_t>> m_cheapest;
    // By the model and by the calls.
    std::array<std::optional<std::size_t>, 2> m_cheapestOfMine;
    int m_myCallsRows = 0;
    QTableView* m_frozen = nullptr;
    int m_leastWidth = 0;
    std::vector<int> m_tooNarrow;
    // Per column, the widest text noted since the comparison was last shown
    // whole (since its last edit for an edited tariff's), margins included.
    std::vector<int> m_needed;
    // Texts' widths in m_measuredFont, regular and bold; emptied when full.
    static constexpr qsizetype kMostWidths = 100000;
    QHash<QString, qreal> m_widths[2];
    QFont m_measuredFont;
};

} // namespace tariff
