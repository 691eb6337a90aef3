#include "app/compare/break_even_list.h"

#include "app/compare/shown_name.h"
#include "core/compare/ranges_text.h"
#include "core/formats/safe_text.h"
#include "gui/qt_text.h"

#include <QResizeEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <limits>
#include <utility>

namespace tariff {

bool BreakEvenList::Pairs::show(const TariffComparison& comparison, Currency currency,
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
    std::vector<std::string> names;
    names.reserve(comparison.tariffs().size());
    std::size_t mostCrossings = 1;
    for (const ComparedTariff& tariff : comparison.tariffs()) {
        names.push_back(visibleText(tariff.name()));
        if (tariff.pieces(currency).hasCorner())
            mostCrossings = Crossings::kMost;
    }
    const bool newNames = names != m_names || mostCrossings != m_mostCrossings;
    m_mostCrossings = mostCrossings;
    m_names = std::move(names);
    m_rows = rows;
    if (!sameRows)
        endResetModel();
    else if (rows > 0)
        emit dataChanged(index(0), index(rows - 1), {Qt::DisplayRole, Qt::ToolTipRole});
    return newNames || !sameRows;
}

QString BreakEvenList::Pairs::longestLine(const QFontMetrics& metrics) const {
    if (m_names.size() < 2)
        return {};
    // The two widest names, and the wider of the two endings.
    std::size_t widest = 0;
    std::size_t second = 1;
    std::vector<int> widths(m_names.size());
    for (std::size_t i = 0; i < m_names.size(); ++i)
        widths[i] = metrics.horizontalAdvance(qtText(m_names[i]));
    if (widths[second] > widths[widest])
        std::swap(widest, second);
    for (std::size_t i = 2; i < m_names.size(); ++i) {
        if (widths[i] > widths[widest]) {
            second = widest;
            widest = i;
        } else if (widths[i] > widths[second]) {
            second = i;
        }
    }
    BreakEven crossing{widest, second, {}};
    for (std::size_t k = 0; k < m_mostCrossings; ++k)
        crossing.minutes.add(Extended{123456.7L} + static_cast<Extended>(k));
    BreakEven apart{widest, second, {}};
    const QString crossed = qtText(breakEvenText(crossing, m_names, m_decimalSeparator));
    const QString parallel = qtText(breakEvenText(apart, m_names, m_decimalSeparator));
    return metrics.horizontalAdvance(crossed) > metrics.horizontalAdvance(parallel) ? crossed
                                                                                    : parallel;
}

int BreakEvenList::Pairs::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

QVariant BreakEvenList::Pairs::data(const QModelIndex& index, int role) const {
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || m_comparison == nullptr ||
        index.row() < 0 || index.row() >= m_rows)
        return {};
    const BreakEven pair =
        m_comparison->breakEven(m_currency, static_cast<std::size_t>(index.row()));
    const QString line = qtText(breakEvenText(pair, m_names, m_decimalSeparator));
    return role == Qt::DisplayRole ? line : QVariant(tipText(line));
}

// Every row as tall as rowLines() lines and as wide as the list: a line
// wraps within it (the view's word wrap) instead of running off sideways.
class BreakEvenList::Rows : public QStyledItemDelegate {
public:
    explicit Rows(BreakEvenList& list) : QStyledItemDelegate(&list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem one = option;
        one.features &= ~QStyleOptionViewItem::WrapText;
        one.text = QStringLiteral("0");
        const QSize line = QStyledItemDelegate::sizeHint(one, index);
        const int extra = (m_list.rowLines() - 1) * option.fontMetrics.lineSpacing();
        return {m_list.viewport()->width(), line.height() + extra};
    }

private:
    BreakEvenList& m_list;
};

BreakEvenList::BreakEvenList(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("BreakEvens"));
    setAccessibleName(QStringLiteral("Точки безубыточности"));
    setModel(&m_pairs);
    // All lines one height: the view need not measure millions of them.
    setUniformItemSizes(true);
    setWordWrap(true);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    m_rows = new Rows(*this);
    setItemDelegate(m_rows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Room for «Тариф 10 — Тариф 11: 143,2 мин».
    setMinimumWidth(fontMetrics().horizontalAdvance(QString(24, QLatin1Char('0'))));
}

void BreakEvenList::showComparison(const TariffComparison& comparison, Currency currency,
                                   char decimalSeparator) {
    if (m_pairs.show(comparison, currency, decimalSeparator)) {
        m_longestLine = m_pairs.longestLine(fontMetrics());
        fitRows();
    }
}

void BreakEvenList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    fitRows();
}

// As many lines as the longest line needs at the width there is, the
// delegate's margins aside.
void BreakEvenList::fitRows() {
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const int width = std::max(1, viewport()->width() - margin);
    const QFontMetrics metrics = fontMetrics();
    const int height =
        metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, m_longestLine).height();
    const int lines =
        std::clamp((height + metrics.lineSpacing() - 1) / metrics.lineSpacing(), 1, kMostLines);
    if (lines != m_rowLines) {
        m_rowLines = lines;
        // The rows' size is the delegate's: laid out again with it.
        scheduleDelayedItemsLayout();
    }
}

QString BreakEvenList::lineText(int row) const {
    return m_pairs.data(m_pairs.index(row), Qt::DisplayRole).toString();
}

} // namespace tariff
