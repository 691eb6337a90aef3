#pragma once

#include "report_cli/comparison_formats.h" // Currency

#include <QString>

namespace tariff {

// The calculator's column heading for it: "USD/мес." or "руб./мес.".
QString currencyHeading(Currency currency);

// The result table's column of that currency.
inline int currencyColumn(Currency currency) {
    return currency == Currency::usd ? 1 : 2;
}

} // namespace tariff
