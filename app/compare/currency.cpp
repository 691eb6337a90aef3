#include "app/compare/currency.h"

#include "core/results/result_table.h"

namespace tariff {

QString currencyHeading(Currency currency) {
    return QString::fromStdString(ResultTable::heading(resultColumn(currency)));
}

} // namespace tariff
