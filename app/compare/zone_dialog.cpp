#include "app/compare/zone_dialog.h"

#include "core/usage/call_zone.h"

#include <QInputDialog>
#include <QStringList>

#include <date/tz.h>

#include <cstdlib>

namespace tariff {

std::optional<QString> askCallZoneName(QWidget* parent, const QString& current) {
    const CallZone& system = callZone(std::nullopt, std::getenv("TZ"));
    const QString systemItem =
        QStringLiteral("Системный (%1)").arg(QString::fromStdString(system.name()));
    QStringList items{systemItem};
    for (const date::time_zone& zone : date::get_tzdb().zones)
        items << QString::fromStdString(zone.name());
    const qsizetype shown = current.isEmpty() ? 0 : items.indexOf(current);
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("CallZoneDialog"));
    dialog.setWindowTitle(QStringLiteral("Часовой пояс"));
    dialog.setLabelText(QStringLiteral("Часовой пояс журнала звонков (ночь, часы и дни звонков):"));
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(true);
    dialog.setTextValue(shown >= 0 ? items[shown] : current);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QString chosen = dialog.textValue().trimmed();
    return chosen == systemItem || chosen.isEmpty() ? QString() : chosen;
}

} // namespace tariff
