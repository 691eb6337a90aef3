#include "app/compare/file_suffix.h"

#include "app/compare/comparison_window.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace tariff {

QString withDefaultSuffix(const QString& path, const QString& suffix) {
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

QString proposedFileName(const QString& folder, const QString& comparisonName,
                         const QString& suffix) {
    const QFileInfo name(comparisonName);
    const QString file = name.suffix().compare(suffix, Qt::CaseInsensitive) == 0
                             ? comparisonName
                             : name.completeBaseName() + QLatin1Char('.') + suffix;
    // The dialog starts where it did without a name, in the current folder.
    return QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(file);
}

bool mayReplace(QWidget* parent, const QString& named) {
    if (!QFileInfo::exists(named))
        return true;
    QMessageBox box(
        QMessageBox::Question, QString::fromUtf8(ComparisonWindow::kTitle),
        QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(QFileInfo(named).fileName()),
        QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

} // namespace tariff
