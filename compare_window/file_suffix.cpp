#include "compare_window/file_suffix.h"

#include <QFileInfo>

namespace tariff {

QString withDefaultSuffix(const QString& path, const QString& suffix) {
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

} // namespace tariff
