#pragma once

#include "compare/currency.h"
#include "usage/usage_report.h"

#include <QLabel>

namespace tariff {

// The sentence under the chart that names the cheapest tariff for the
// user's calls (by the replay, as `tariff-report usage` ranks them) and what
// it saves a month against the next: «Для ваших звонков дешевле всего:
// NAME — 20,7 USD/мес., на 1,0 USD/мес. дешевле, чем NEXT.». Hidden without
// a log.
class MyCallsLabel : public QLabel {
    Q_OBJECT

public:
    explicit MyCallsLabel(QWidget* parent = nullptr);

    // Null: no log.
    void showUsage(const UsageReport* usage, Currency currency, char decimalSeparator);
};

} // namespace tariff
