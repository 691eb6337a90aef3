#pragma once

#include "core/compare/currency.h"
#include "core/compare/tariff_comparison.h"

#include <QAbstractListModel>
#include <QListView>

#include <string>
#include <vector>

namespace tariff {

// The break-even talk time of every pair of tariffs, one line each, as the
// command line's comparison prints them («A — B: 143,2 мин»). N tariffs
// make N(N - 1)/2 pairs: only the lines in view are worked out.
class BreakEvenList : public QListView {
    Q_OBJECT

public:
    explicit BreakEvenList(QWidget* parent = nullptr);

    // The comparison must live until the next call.
    void showComparison(const TariffComparison& comparison, Currency currency,
                        char decimalSeparator);

    // The line of the pair at a place, as shown.
    QString lineText(int row) const;

private:
    class Pairs : public QAbstractListModel {
    public:
        using QAbstractListModel::QAbstractListModel;
        void show(const TariffComparison& comparison, Currency currency, char decimalSeparator);
        int rowCount(const QModelIndex& parent) const override;
        QVariant data(const QModelIndex& index, int role) const override;

    private:
        const TariffComparison* m_comparison = nullptr;
        Currency m_currency = Currency::usd;
        char m_decimalSeparator = '.';
        std::vector<std::string> m_names; // as the command line writes them
        int m_rows = 0;
    };

    Pairs m_pairs;
};

} // namespace tariff
