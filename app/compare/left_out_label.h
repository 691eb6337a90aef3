#pragma once

#include "core/compare/tariff_comparison.h"

#include <QLabel>

namespace tariff {

// Under the chart, in the command line's words: the tariffs whose terms the
// model leaves out (minimum talk, connection fees, free numbers: they need
// single calls) and those terms. The first few tariffs are named, long names
// shortened (shownName); the tooltip has them all in full. Hidden while no
// tariff has such terms.
class LeftOutLabel : public QLabel {
    Q_OBJECT

public:
    // The tariffs named in the label itself.
    static constexpr int kShownTariffs = 2;

    explicit LeftOutLabel(QWidget* parent = nullptr);

    void showComparison(const TariffComparison& comparison);
};

} // namespace tariff
