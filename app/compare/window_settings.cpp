#include "app/compare/window_settings.h"

#include "core/document/recent_files.h"
#include "core/files/file_replace.h"
#include "core/settings/settings_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace tariff {

namespace {

// The package's folder among the user's data folders.
constexpr const char* kDataFolderName = "tariff";

QString recoveryKey(const QString& copyName, const char* key) {
    return QStringLiteral("Recovery/%1/%2").arg(copyName, QLatin1String(key));
}

std::vector<std::string> stdPaths(const QStringList& paths) {
    std::vector<std::string> files;
    files.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths)
        files.push_back(path.toStdString());
    return files;
}

// Qt keeps an object's first error for good, so each write is judged by an
// object of its own: it shares the changes of every other object on the file
// and writes them when made.
QSettings::Status writeStatus(const QString& file) {
    QSettings judge(file, QSettings::IniFormat);
    judge.sync();
    return judge.status();
}

QStringList qtPaths(const std::vector<std::string>& files) {
    QStringList paths;
    paths.reserve(static_cast<qsizetype>(files.size()));
    for (const std::string& file : files)
        paths << QString::fromStdString(file);
    return paths;
}

} // namespace

QString WindowSettings::folder() {
    const std::string path = settingsFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    makeSettingsFolder(path);
    return QString::fromStdString(path);
}

QString WindowSettings::calculatorFile() {
    return QString::fromStdString(
        settingsFilePath(kCalculatorProgram, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
}

QString WindowSettings::ownFile() {
    folder(); // made when missing
    return QString::fromStdString(
        settingsFilePath(kCompareProgram, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
}

QString WindowSettings::documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString WindowSettings::recoveryFolder() {
    const std::string data = dataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return QDir(QString::fromStdString(data)).filePath(QString::fromLatin1(kDataFolderName));
}

WindowSettings::WindowSettings() : m_settings(ownFile(), QSettings::IniFormat) {}

void WindowSettings::sync() {
    const QString file = m_settings.fileName();
    QSettings::Status status = writeStatus(file);
    // A file Qt cannot parse hides whether the write went through; once
    // written, the file is one it parses.
    if (status == QSettings::FormatError)
        status = writeStatus(file);
    if (status != QSettings::NoError)
        throwUnableToWrite(QFile::encodeName(file).toStdString());
}

std::optional<QRect> WindowSettings::normalRect() const {
    const QRect rect = m_settings.value(QStringLiteral("Window/normal")).toRect();
    // Judged by its corners: the width of a rectangle stored with any
    // numbers may not fit an int.
    const bool empty = rect.right() < rect.left() || rect.bottom() < rect.top();
    return empty ? std::nullopt : std::optional<QRect>(rect);
}

bool WindowSettings::maximized() const {
    return m_settings.value(QStringLiteral("Window/maximized"), false).toBool();
}

void WindowSettings::setPlacement(const QRect& normalRect, bool maximized) {
    // Qt's own geometry record, kept here before, restored no matter how
    // large: it goes.
    m_settings.remove(QStringLiteral("Window/geometry"));
    m_settings.setValue(QStringLiteral("Window/normal"), normalRect);
    m_settings.setValue(QStringLiteral("Window/maximized"), maximized);
}

QStringList WindowSettings::recentFiles() const {
    return qtPaths(shownRecentFiles(
        stdPaths(m_settings.value(QStringLiteral("RecentFiles/files")).toStringList())));
}

void WindowSettings::addRecentFile(const QString& path) {
    m_settings.setValue(QStringLiteral("RecentFiles/files"),
                        qtPaths(withRecentFile(stdPaths(recentFiles()), path.toStdString())));
}

void WindowSettings::removeRecentFile(const QString& path) {
    m_settings.setValue(QStringLiteral("RecentFiles/files"),
                        qtPaths(withoutRecentFile(stdPaths(recentFiles()), path.toStdString())));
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

MinutesRange WindowSettings::minutesRange() const {
    auto stored = [this](const QString& key, int otherwise) {
        bool isNumber = false;
        const long long value = m_settings.value(key).toLongLong(&isNumber);
        return isNumber ? value : otherwise;
    };
    const MinutesRange defaults;
    return storedRange(stored(QStringLiteral("Chart/from"), defaults.from),
                       stored(QStringLiteral("Chart/to"), defaults.to));
}

void WindowSettings::setMinutesRange(MinutesRange range) {
    m_settings.setValue(QStringLiteral("Chart/from"), range.from);
    m_settings.setValue(QStringLiteral("Chart/to"), range.to);
}

// The data as typed, in gigabytes ("1.5"), so the file reads as the field
// shows it; a value that is not a count from 0 to the most reads as 0.
TypedProfile WindowSettings::usageProfile() const {
    auto stored = [this](const QString& key, double scale, std::uint64_t most) -> std::uint64_t {
        bool isNumber = false;
        const double value = m_settings.value(key).toString().toDouble(&isNumber) * scale;
        if (!isNumber || !(value >= 0) || value > static_cast<double>(most))
            return 0;
        return static_cast<std::uint64_t>(std::llround(value));
    };
    return {stored(QStringLiteral("Profile/smsParts"), 1, kMostProfileCount),
            stored(QStringLiteral("Profile/dataGigabytes"), 1000, kMostDataThousandths)};
}

void WindowSettings::setUsageProfile(const TypedProfile& profile) {
    QString gigabytes = QString::number(profile.dataThousandths / 1000);
    if (const std::uint64_t part = profile.dataThousandths % 1000; part != 0) {
        QString digits = QStringLiteral("%1").arg(part, 3, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        gigabytes += QLatin1Char('.') + digits;
    }
    m_settings.setValue(QStringLiteral("Profile/smsParts"), QString::number(profile.smsParts));
    m_settings.setValue(QStringLiteral("Profile/dataGigabytes"), gigabytes);
}

QString WindowSettings::callZone() const {
    return m_settings.value(QStringLiteral("Calls/zone")).toString();
}

void WindowSettings::setCallZone(const QString& zone) {
    m_settings.setValue(QStringLiteral("Calls/zone"), zone);
}

bool WindowSettings::callsPanelShown() const {
    return m_settings.value(QStringLiteral("Calls/panelShown"), true).toBool();
}

void WindowSettings::setCallsPanelShown(bool shown) {
    m_settings.setValue(QStringLiteral("Calls/panelShown"), shown);
}

std::optional<unsigned> WindowSettings::billingDay() const {
    bool number = false;
    const int day = m_settings.value(QStringLiteral("Calls/billingDay")).toInt(&number);
    if (!number || day < 1 || day > 28)
        return std::nullopt;
    return static_cast<unsigned>(day);
}

void WindowSettings::setBillingDay(std::optional<unsigned> day) {
    if (day)
        m_settings.setValue(QStringLiteral("Calls/billingDay"), static_cast<int>(*day));
    else
        m_settings.remove(QStringLiteral("Calls/billingDay"));
}

QStringList WindowSettings::foldedEditorGroups() const {
    return m_settings.value(QStringLiteral("Editor/folded")).toStringList();
}

void WindowSettings::setFoldedEditorGroups(const QStringList& keys) {
    m_settings.setValue(QStringLiteral("Editor/folded"), keys);
}

QString WindowSettings::lastCallLog() const {
    return m_settings.value(QStringLiteral("Calls/lastLog")).toString();
}

void WindowSettings::setLastCallLog(const QString& path) {
    m_settings.setValue(QStringLiteral("Calls/lastLog"), path);
}

WindowSettings::RecoverySource WindowSettings::recoverySource(const QString& copyName) const {
    return {m_settings.value(recoveryKey(copyName, "file")).toString(),
            m_settings.value(recoveryKey(copyName, "saveAsOnly"), false).toBool()};
}

void WindowSettings::setRecoverySource(const QString& copyName, const RecoverySource& source) {
    m_settings.setValue(recoveryKey(copyName, "file"), source.file);
    m_settings.setValue(recoveryKey(copyName, "saveAsOnly"), source.saveAsOnly);
}

void WindowSettings::removeRecoverySource(const QString& copyName) {
    m_settings.remove(QStringLiteral("Recovery/") + copyName);
}

} // namespace tariff
