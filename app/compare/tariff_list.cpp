#include "app/compare/tariff_list.h"

#include "app/compare/shown_name.h"
#include "app/compare/tariff_colours.h"

#include <QBrush>
#include <QDropEvent>
#include <QSignalBlocker>

namespace tariff {

TariffList::TariffList(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("TariffList"));
    setAccessibleName(QStringLiteral("Тарифы"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
    const int swatch = fontMetrics().height();
    setIconSize(QSize(swatch * 3, swatch));
    setDragDropMode(QAbstractItemView::InternalMove);
}

void TariffList::setEntries(const std::vector<Entry>& entries) {
    const int current = currentRow();
    // Rows are only added, removed or rewritten, so the current one stays
    // put and no selection signal fires for a mere refresh.
    const QSignalBlocker blocker(this);
    while (count() > static_cast<int>(entries.size()))
        delete takeItem(count() - 1);
    while (count() < static_cast<int>(entries.size()))
        addItem(new QListWidgetItem);
    for (int row = 0; row < count(); ++row) {
        const Entry& entry = entries[static_cast<std::size_t>(row)];
        QListWidgetItem* it = item(row);
        // The look a row shows, kept beside its swatch.
        const QVariant look = QVariant::fromValue(static_cast<qulonglong>(entry.look));
        if (it->data(Qt::UserRole) != look) {
            it->setIcon(swatch(entry.look));
            it->setData(Qt::UserRole, look);
        }
        const QString name = shownName(entry.name, fontMetrics());
        const QString text = entry.error ? name + QLatin1Char('\n') + *entry.error : name;
        if (it->text() != text)
            it->setText(text);
        QString tip = name != entry.name ? entry.name : QString();
        if (entry.error)
            tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + *entry.error;
        it->setToolTip(tipText(tip));
        it->setForeground(entry.error ? QBrush(Qt::darkRed) : QBrush());
    }
    if (count() > 0)
        setCurrentRow(std::clamp(current, 0, count() - 1));
}

const QIcon& TariffList::swatch(std::size_t look) {
    auto found = m_swatches.find(look);
    if (found == m_swatches.end())
        found = m_swatches.emplace(look, tariffSwatch(look, iconSize().height())).first;
    return found->second;
}

void TariffList::dropEvent(QDropEvent* event) {
    const int from = currentRow();
    int place = count(); // below the last row, or on the empty part
    const QModelIndex target = indexAt(event->position().toPoint());
    if (target.isValid())
        place = dropIndicatorPosition() == QAbstractItemView::BelowItem ? target.row() + 1
                                                                        : target.row();
    // Ignored, so the view neither moves nor removes a row of its own.
    event->ignore();
    if (event->source() == this && from >= 0)
        emit dragged(from, place > from ? place - 1 : place);
}

} // namespace tariff
