#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tariff {

// «Часовой пояс»: the zone a call log's calls are placed in, picked or typed
// among the tz database's names, the first entry the system's. The name
// chosen, "" for the system's; nothing when cancelled. current: as kept,
// "" for the system's.
std::optional<QString> askCallZoneName(QWidget* parent, const QString& current);

} // namespace tariff
