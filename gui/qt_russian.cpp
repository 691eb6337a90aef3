#include "gui/qt_russian.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace tariff {

namespace {

constexpr const char* kFileName = "qtbase_ru.qm";

} // namespace

QString qtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool installQtRussian(QCoreApplication& application, const QString& folder) {
    // The exact file: QTranslator::load() would try shorter names too
    // ("qtbase.qm") when it is missing.
    const QString file = QDir(folder).filePath(QString::fromLatin1(kFileName));
    if (!QFileInfo(file).isFile())
        return false;
    auto translator = std::make_unique<QTranslator>(&application);
    if (!translator->load(file) || !QCoreApplication::installTranslator(translator.get()))
        return false;
    translator.release(); // the application owns it
    return true;
}

} // namespace tariff
