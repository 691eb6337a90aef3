#pragma once

#include "core/compare/currency.h"
#include "core/compare/tariff_comparison.h"

#include <QAbstractListModel>
#include <QFontMetrics>
#include <QListView>

#include <string>
#include <vector>

namespace tariff {

// The break-even talk time of every pair of tariffs, one line each, as the
// command line's comparison prints them («A — B: 143,2 мин»). N tariffs
// make N(N - 1)/2 pairs: only the lines in view are worked out. A line too
// long for the list's width is wrapped, never cut sideways: every row is as
// tall as the longest line a pair of names can make needs, up to
// kMostLines lines (past them a line ends in "…" and its tip has it whole).
class BreakEvenList : public QListView {
    Q_OBJECT

public:
    static constexpr int kMostLines = 5;

    explicit BreakEvenList(QWidget* parent = nullptr);

    // The comparison must live until the next call.
    void showComparison(const TariffComparison& comparison, Currency currency,
                        char decimalSeparator);

    // The line of the pair at a place, as shown.
    QString lineText(int row) const;
    // The lines of text each row has room for.
    int rowLines() const { return m_rowLines; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Pairs : public QAbstractListModel {
    public:
        using QAbstractListModel::QAbstractListModel;
        // Whether the names changed.
        bool show(const TariffComparison& comparison, Currency currency, char decimalSeparator);
        int rowCount(const QModelIndex& parent) const override;
        QVariant data(const QModelIndex& index, int role) const override;
        // The longest line two of the names can make.
        QString longestLine(const QFontMetrics& metrics) const;

    private:
        const TariffComparison* m_comparison = nullptr;
        Currency m_currency = Currency::usd;
        char m_decimalSeparator = '.';
        std::vector<std::string> m_names; // as the command line writes them
        // How many times a pair may cross: once, unless a tariff has a
        // package's corner.
        std::size_t m_mostCrossings = 1;
        int m_rows = 0;
    };

    // Rows of rowLines() lines, as wide as the list.
    class Rows;

    void fitRows();

    Pairs m_pairs;
    Rows* m_rows = nullptr;
    QString m_longestLine;
    int m_rowLines = 1;
};

} // namespace tariff
