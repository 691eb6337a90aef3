#pragma once

#include "core/compare/tariff_comparison.h"

#include <QLabel>

namespace tariff {

// The cheapest ranges in words under the chart ("Самый дешёвый: 0–143,2
// мин: A; от 143,2 мин: B"), wrapped to the window's width. Long names are
// shortened (shownName); the tooltip has the text with the names in full.
class RangesLabel : public QLabel {
    Q_OBJECT

public:
    explicit RangesLabel(QWidget* parent = nullptr);

    void showComparison(const TariffComparison& comparison, Currency currency,
                        char decimalSeparator);
};

} // namespace tariff
