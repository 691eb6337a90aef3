#include "compare_window/levels_table.h"

#include "compare_window/shown_name.h"
#include "formats/usage_lines.h"
#include "results/result_table.h"
#include "window/qt_text.h"

#include <QAbstractItemDelegate>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QStyleOptionViewItem>

namespace tariff {

namespace {

QTableWidgetItem* cellItem(QTableWidget& table, int row, int column) {
    QTableWidgetItem* item = table.item(row, column);
    if (item == nullptr) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table.setItem(row, column, item);
    }
    return item;
}

} // namespace

LevelsTable::LevelsTable(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("LevelsTable"));
    setAccessibleName(QStringLiteral("Стоимость по уровням"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One Tab stop: the arrow keys walk the cells, Tab goes on to the next
    // part of the window instead of through hundreds of cells.
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void LevelsTable::showComparison(const TariffComparison& comparison, Currency currency,
                                 char decimalSeparator, const UsageReport* usage) {
    const auto& tariffs = comparison.tariffs();
    const int tariffCount = static_cast<int>(tariffs.size());
    setUpdatesEnabled(false);
    // No rows until there is a tariff to cost.
    const int rows = tariffs.empty() ? 0 : TariffComparison::kLevels;
    if (usage != nullptr && usage->tariffs.size() != tariffs.size())
        usage = nullptr;
    m_myCallsRows = usage != nullptr ? 2 : 0;
    setRowCount(m_myCallsRows + rows);
    setColumnCount(tariffCount + 2);
    m_widest.assign(static_cast<std::size_t>(columnCount()), Widest{});

    QStringList labels{QString::fromStdString(ResultTable::heading(0))};
    // Long names shortened, in full in the tooltip.
    QStringList shown;
    QStringList tips;
    for (const ComparedTariff& tariff : tariffs) {
        const QString name = QString::fromStdString(tariff.name());
        shown << shownName(name, horizontalHeader()->fontMetrics());
        tips << (shown.back() != name ? tipText(name) : QString());
    }
    labels << shown << QStringLiteral("Самый дешёвый");
    const bool newHeadings = labels != m_headings;
    if (newHeadings) {
        setHorizontalHeaderLabels(labels);
        m_headings = labels;
    }
    for (int t = 0; t < tariffCount; ++t)
        horizontalHeaderItem(t + 1)->setToolTip(tips[t]);

    QFont bold = font();
    bold.setBold(true);
    const QBrush tint(QColor(255, 232, 150));
    if (font() != m_measuredFont) {
        m_widths[0].clear();
        m_widths[1].clear();
        m_measuredFont = font();
    }
    if (usage != nullptr)
        showMyCalls(*usage, currency, decimalSeparator, shown, tips);
    for (int row = 1; row <= rows; ++row) {
        const auto level = static_cast<std::size_t>(row - 1);
        const auto cheapest = comparison.cheapest(currency)[level];
        const int at = m_myCallsRows + row - 1;
        QTableWidgetItem* minutes = cellItem(*this, at, 0);
        minutes->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        showText(*minutes, QString::fromStdString(ResultTable::levelText(level)), false);
        minutes->setBackground(QBrush());
        for (int t = 0; t < tariffCount; ++t) {
            QTableWidgetItem* item = cellItem(*this, at, t + 1);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            const bool isCheapest = cheapest == static_cast<std::size_t>(t);
            showText(*item,
                     QString::fromStdString(tariffs[static_cast<std::size_t>(t)].cellText(
                         level, currency, decimalSeparator)),
                     isCheapest);
            item->setFont(isCheapest ? bold : font());
            item->setBackground(isCheapest ? tint : QBrush());
            item->setData(kCheapestRole, isCheapest);
        }
        QTableWidgetItem* name = cellItem(*this, at, tariffCount + 1);
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        showText(*name, cheapest ? shown[static_cast<qsizetype>(*cheapest)] : QString(), false);
        name->setToolTip(cheapest ? tips[static_cast<qsizetype>(*cheapest)] : QString());
        name->setBackground(QBrush());
    }
    // Every time: a keystroke may lengthen a tariff's numbers or move the
    // bold of the cheapest.
    resizeColumnsToContents();

    setUpdatesEnabled(true);
}

void LevelsTable::showText(QTableWidgetItem& item, const QString& text, bool bold) {
    item.setText(text);
    Widest& widest = m_widest[static_cast<std::size_t>(item.column())];
    const qreal width = textWidth(text, bold);
    if (width > widest.width)
        widest = {width, item.row()};
}

qreal LevelsTable::textWidth(const QString& text, bool bold) {
    // Most texts are the same after a keystroke: each is measured once.
    QHash<QString, qreal>& widths = m_widths[bold ? 1 : 0];
    if (const auto known = widths.constFind(text); known != widths.cend())
        return *known;
    if (widths.size() >= kMostWidths)
        widths.clear();
    QFont shown = font();
    shown.setBold(bold);
    return *widths.insert(text, QFontMetricsF(shown).horizontalAdvance(text));
}

int LevelsTable::sizeHintForColumn(int column) const {
    const auto at = static_cast<std::size_t>(column);
    if (at >= m_widest.size() || m_widest[at].row < 0 || m_widest[at].row >= rowCount())
        return QTableWidget::sizeHintForColumn(column);
    const QModelIndex index = model()->index(m_widest[at].row, column);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // As Qt's own measure: the delegate's width and the grid line.
    return itemDelegateForIndex(index)->sizeHint(option, index).width() + (showGrid() ? 1 : 0);
}

void LevelsTable::showMyCalls(const UsageReport& usage, Currency currency, char decimalSeparator,
                              const QStringList& shown, const QStringList& tips) {
    const int tariffCount = static_cast<int>(usage.tariffs.size());
    const std::optional<std::size_t> cheapest = cheapestTariff(usage.tariffs, currency);
    QFont bold = font();
    bold.setBold(true);
    const QBrush tint(QColor(255, 232, 150));
    const QBrush mine(QColor(225, 235, 250));
    for (int row = 0; row < 2; ++row) {
        const bool replay = row == 1;
        QTableWidgetItem* heading = cellItem(*this, row, 0);
        heading->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        showText(*heading, qtText(myMinutesHeading(usage, replay)), false);
        heading->setBackground(mine);
        for (int t = 0; t < tariffCount; ++t) {
            const PricedTariff& priced = usage.tariffs[static_cast<std::size_t>(t)];
            QTableWidgetItem* item = cellItem(*this, row, t + 1);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            const bool isCheapest = replay && cheapest == static_cast<std::size_t>(t);
            showText(*item, qtText(pricedCostText(priced, replay, currency, decimalSeparator)),
                     isCheapest);
            item->setFont(isCheapest ? bold : font());
            item->setBackground(isCheapest ? tint : mine);
            item->setData(kCheapestRole, isCheapest);
        }
        QTableWidgetItem* name = cellItem(*this, row, tariffCount + 1);
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        const bool named = replay && cheapest.has_value();
        showText(*name, named ? shown[static_cast<qsizetype>(*cheapest)] : QString(), false);
        name->setToolTip(named ? tips[static_cast<qsizetype>(*cheapest)] : QString());
        name->setBackground(mine);
    }
}

} // namespace tariff
