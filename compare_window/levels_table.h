#pragma once

#include "compare/tariff_comparison.h"
#include "compare_window/currency.h"
#include "usage/usage_report.h"

#include <QFont>
#include <QHash>
#include <QTableWidget>

#include <vector>

namespace tariff {

// The 100 talk-time levels down, the tariffs across, each cell the text of
// the calculator's grid for that tariff in the chosen currency; the cheapest
// tariff of each level in that currency marked (bold on a tinted cell) and
// named in the last column. With a call log two rows come first: each
// tariff at the user's minutes per month by the model and by the calls, the
// cheapest by the calls marked in the second.
class LevelsTable : public QTableWidget {
    Q_OBJECT

public:
    explicit LevelsTable(QWidget* parent = nullptr);

    // The usage (null: no log) prices the comparison's tariffs in its order.
    void showComparison(const TariffComparison& comparison, Currency currency,
                        char decimalSeparator, const UsageReport* usage = nullptr);

    // Rows before the levels: 2 with a log, else 0.
    int myCallsRows() const { return m_myCallsRows; }

    // The cell of a level's cheapest tariff carries this in its Qt::UserRole.
    static constexpr int kCheapestRole = Qt::UserRole;

protected:
    // What the column's widest text needs as the delegate draws it: each
    // column is made that wide after every change, so no number is cut to
    // "16…"; found from the texts' widths, not by asking the delegate for
    // every cell.
    int sizeHintForColumn(int column) const override;

private:
    void showMyCalls(const UsageReport& usage, Currency currency, char decimalSeparator,
                     const QStringList& shown, const QStringList& tips);
    // Sets the cell's text, noting the widest text of each column in the
    // cell's font, the table's or its bold form.
    void showText(QTableWidgetItem& item, const QString& text, bool bold);
    qreal textWidth(const QString& text, bool bold);

    struct Widest {
        qreal width = -1;
        int row = -1;
    };

    QStringList m_headings;
    int m_myCallsRows = 0;
    std::vector<Widest> m_widest; // per column, since the last showComparison
    // Texts' widths in m_measuredFont, regular and bold; emptied when full.
    static constexpr qsizetype kMostWidths = 100000;
    QHash<QString, qreal> m_widths[2];
    QFont m_measuredFont;
};

} // namespace tariff
