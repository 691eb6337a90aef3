#pragma once

#include <QString>

namespace tariff {

// A file name as a save dialog gave it, with ".suffix" added when the name
// has no extension of its own ("chart" → "chart.png", "chart.v2" stays).
QString withDefaultSuffix(const QString& path, const QString& suffix);

} // namespace tariff
