#pragma once

#include <QString>

class QWidget;

namespace tariff {

// A file name as a save dialog gave it, with ".suffix" added when the name
// has no extension of its own ("chart" → "chart.png", "chart.v2" stays).
QString withDefaultSuffix(const QString& path, const QString& suffix);

// The name a save or export dialog proposes: the comparison's name
// (ComparisonFile::displayName()) with the type's extension in place of its
// own, in folder ("tariffs.ini" → "FOLDER/tariffs.png"); a name that has the
// extension already, in any case, as it is.
QString proposedFileName(const QString& folder, const QString& comparisonName,
                         const QString& suffix);

// For a file that exists: asks whether to replace it. True when it does not
// exist or the user says so.
bool mayReplace(QWidget* parent, const QString& path);

} // namespace tariff
