#include "compare_window/levels_table.h"

#include "compare_window/shown_name.h"
#include "results/result_table.h"

#include <QHeaderView>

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
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void LevelsTable::showComparison(const TariffComparison& comparison, Currency currency,
                                 char decimalSeparator) {
    const auto& tariffs = comparison.tariffs();
    const int tariffCount = static_cast<int>(tariffs.size());
    setUpdatesEnabled(false);
    // No rows until there is a tariff to cost.
    const int rows = tariffs.empty() ? 0 : TariffComparison::kLevels;
    setRowCount(rows);
    setColumnCount(tariffCount + 2);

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
    for (int row = 1; row <= rows; ++row) {
        const auto level = static_cast<std::size_t>(row - 1);
        const auto cheapest = comparison.cheapest(currency)[level];
        QTableWidgetItem* minutes = cellItem(*this, row - 1, 0);
        minutes->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        minutes->setText(QString::fromStdString(ResultTable::levelText(level)));
        for (int t = 0; t < tariffCount; ++t) {
            QTableWidgetItem* item = cellItem(*this, row - 1, t + 1);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            const bool isCheapest = cheapest == static_cast<std::size_t>(t);
            item->setText(QString::fromStdString(
                tariffs[static_cast<std::size_t>(t)].cellText(level, currency, decimalSeparator)));
            item->setFont(isCheapest ? bold : font());
            item->setBackground(isCheapest ? tint : QBrush());
            item->setData(kCheapestRole, isCheapest);
        }
        QTableWidgetItem* name = cellItem(*this, row - 1, tariffCount + 1);
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        name->setText(cheapest ? shown[static_cast<qsizetype>(*cheapest)] : QString());
        name->setToolTip(cheapest ? tips[static_cast<qsizetype>(*cheapest)] : QString());
    }
    if (newHeadings)
        resizeColumnsToContents();
    setUpdatesEnabled(true);
}

} // namespace tariff
