#include "compare_window/window_settings.h"

#include "settings/settings_location.h"

#include <QDir>

#include <cstdlib>

namespace tariff {

QString WindowSettings::folder() {
    const std::string path = settingsFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    makeSettingsFolder(path);
    return QString::fromStdString(path);
}

QString WindowSettings::calculatorFile() {
    return QString::fromStdString(
        settingsFilePath(kCalculatorProgram, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
}

WindowSettings::WindowSettings()
    : m_settings(QDir(folder()).filePath(QString::fromLatin1(kFileName)), QSettings::IniFormat) {}

QByteArray WindowSettings::geometry() const {
    return m_settings.value(QStringLiteral("Window/geometry")).toByteArray();
}

void WindowSettings::setGeometry(const QByteArray& geometry) {
    m_settings.setValue(QStringLiteral("Window/geometry"), geometry);
}

QStringList WindowSettings::recentFiles() const {
    return m_settings.value(QStringLiteral("RecentFiles/files")).toStringList();
}

void WindowSettings::addRecentFile(const QString& path) {
    QStringList files = recentFiles();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kMaxRecentFiles)
        files.removeLast();
    m_settings.setValue(QStringLiteral("RecentFiles/files"), files);
}

Currency WindowSettings::currency() const {
    return m_settings.value(QStringLiteral("Chart/currency")).toString() == QLatin1String("rub")
               ? Currency::rub
               : Currency::usd;
}

void WindowSettings::setCurrency(Currency currency) {
    m_settings.setValue(QStringLiteral("Chart/currency"),
                        currency == Currency::rub ? QStringLiteral("rub") : QStringLiteral("usd"));
}

int WindowSettings::minutesFrom() const {
    return m_settings.value(QStringLiteral("Chart/from"), 0).toInt();
}

int WindowSettings::minutesTo() const {
    return m_settings.value(QStringLiteral("Chart/to"), 1000).toInt();
}

void WindowSettings::setMinutesRange(int from, int to) {
    m_settings.setValue(QStringLiteral("Chart/from"), from);
    m_settings.setValue(QStringLiteral("Chart/to"), to);
}

} // namespace tariff
