#pragma once

#include "compare/tariff_comparison.h"
#include "compare_window/currency.h"

#include <QTableWidget>

namespace tariff {

// The 100 talk-time levels down, the tariffs across, each cell the text of
// the calculator's grid for that tariff in the chosen currency; the cheapest
// tariff of each level in that currency marked (bold on a tinted cell) and
// named in the last column.
class LevelsTable : public QTableWidget {
    Q_OBJECT

public:
    explicit LevelsTable(QWidget* parent = nullptr);

    void showComparison(const TariffComparison& comparison, Currency currency,
                        char decimalSeparator);

    // The cell of a level's cheapest tariff carries this in its Qt::UserRole.
    static constexpr int kCheapestRole = Qt::UserRole;

private:
    QStringList m_headings;
};

} // namespace tariff
