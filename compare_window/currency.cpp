#include "compare_window/currency.h"

#include "results/result_table.h"

namespace tariff {

QString currencyHeading(Currency currency) {
    ResultTable headings;
    headings.fillHeadings();
    return QString::fromStdString(headings.cell(resultColumn(currency), 0));
}

} // namespace tariff
