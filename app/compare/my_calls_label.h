#pragma once

#include "core/compare/currency.h"
#include "core/usage/usage_report.h"

#include <QLabel>

namespace tariff {

// The sentence under the chart that names the cheapest tariff for the
// user's calls (by the replay, as `tariff-report usage` ranks them) and what
// it saves a month against the next and the calculator's tariff, in the
// words `tariff-report usage` closes with (cheapestSentence). Hidden without
// a log.
class MyCallsLabel : public QLabel {
    Q_OBJECT

public:
    explicit MyCallsLabel(QWidget* parent = nullptr);

    // usage null: no log; calculatorTariff null: none to compare with.
    void showUsage(const UsageReport* usage, const PricedTariff* calculatorTariff,
                   Currency currency, char decimalSeparator);
};

} // namespace tariff
