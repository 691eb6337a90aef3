#include "app/compare/break_even_list.h"

#include "core/compare/ranges_text.h"
#include "core/formats/safe_text.h"
#include "gui/qt_text.h"

#include <algorithm>
#include <limits>

namespace tariff {

void BreakEvenList::Pairs::show(const TariffComparison& comparison, Currency currency,
                                char decimalSeparator) {
    // A view counts its rows in an int: 65,000 tariffs would overflow it.
    const int rows = static_cast<int>(
        std::min<std::size_t>(comparison.breakEvenCount(), std::numeric_limits<int>::max()));
    // The same number of pairs (a keystroke) keeps the list where it was
    // scrolled to; the lines in view are made again.
    const bool sameRows = rows == m_rows && m_comparison != nullptr;
    if (!sameRows)
        beginResetModel();
    m_comparison = &comparison;
    m_currency = currency;
    m_decimalSeparator = decimalSeparator;
    m_names.clear();
    m_names.reserve(comparison.tariffs().size());
    for (const ComparedTariff& tariff : comparison.tariffs())
        m_names.push_back(visibleText(tariff.name()));
    m_rows = rows;
    if (!sameRows)
        endResetModel();
    else if (rows > 0)
        emit dataChanged(index(0), index(rows - 1), {Qt::DisplayRole});
}

int BreakEvenList::Pairs::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

QVariant BreakEvenList::Pairs::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || m_comparison == nullptr || index.row() < 0 ||
        index.row() >= m_rows)
        return {};
    const BreakEven pair =
        m_comparison->breakEven(m_currency, static_cast<std::size_t>(index.row()));
    return qtText(breakEvenText(pair, m_names, m_decimalSeparator));
}

BreakEvenList::BreakEvenList(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("BreakEvens"));
    setAccessibleName(QStringLiteral("Точки безубыточности"));
    setModel(&m_pairs);
    // All lines one height: the view need not measure millions of them.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Room for «Тариф 10 — Тариф 11: 143,2 мин».
    setMinimumWidth(fontMetrics().horizontalAdvance(QString(24, QLatin1Char('0'))));
}

void BreakEvenList::showComparison(const TariffComparison& comparison, Currency currency,
                                   char decimalSeparator) {
    m_pairs.show(comparison, currency, decimalSeparator);
}

QString BreakEvenList::lineText(int row) const {
    return m_pairs.data(m_pairs.index(row), Qt::DisplayRole).toString();
}

} // namespace tariff
