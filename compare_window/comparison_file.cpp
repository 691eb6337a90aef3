#include "compare_window/comparison_file.h"

#include "calc/error.h"
#include "compare/tariff_file_writer.h"
#include "compare_window/comparison_window.h"
#include "compare_window/window_settings.h"
#include "files/file_identity.h"
#include "settings/settings_location.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace tariff {

namespace {

constexpr const char* kTariffFilter = "Файлы тарифов (*.ini *.INI);;Все файлы (*)";
constexpr const char* kRecoveryStem = "tariff-compare-recovery";
// How many numbered names are tried for a new file.
constexpr int kMaxNumbered = 100;

const QString kSaveAsOnlyNotice =
    QStringLiteral("Кроме тарифов, в файле есть и другие данные; чтобы их не потерять, "
                   "сравнение можно сохранить только под другим именем.");

std::string encoded(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString nameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

QString comparisonName(const QString& path) {
    return path.isEmpty() ? QStringLiteral("новое сравнение") : nameOf(path);
}

bool isSettingsFile(const QString& path) {
    const std::string target = encoded(path);
    return sameFile(target, encoded(WindowSettings::calculatorFile())) ||
           sameFile(target, encoded(WindowSettings::ownFile()));
}

} // namespace

ComparisonFile::ComparisonFile(QWidget* window, WindowSettings& settings, char decimalSeparator)
    : m_window(window), m_settings(settings), m_decimalSeparator(decimalSeparator),
      m_recentMenu(new QMenu(QStringLiteral("&Последние файлы"), window)) {
    updateRecentMenu();
}

QString ComparisonFile::displayName() const {
    return comparisonName(m_path);
}

QString ComparisonFile::folder() const {
    return m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath();
}

QString ComparisonFile::askForFile(const QString& caption) const {
    return QFileDialog::getOpenFileName(m_window, caption, folder(),
                                        QString::fromUtf8(kTariffFilter), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

// --- Reading ---

TariffFileContents ComparisonFile::readTariffs(const QString& path) const {
    TariffFileContents contents;
    try {
        contents = readTariffFile(encoded(path), m_decimalSeparator);
    } catch (const Error& error) {
        throw Error(error.message() + ": " + path.toStdString());
    }
    if (contents.tariffs.empty())
        throw Error("В файле нет тарифов: " + path.toStdString());
    return contents;
}

TariffFileContents ComparisonFile::open(const QString& path) {
    TariffFileContents contents = readTariffs(path);
    m_path = QFileInfo(path).absoluteFilePath();
    // The calculator's own file is never a comparison's, whatever it holds.
    m_saveAsOnly = contents.hasForeignContent || isSettingsFile(m_path);
    if (m_saveAsOnly)
        contents.notices.push_back(kSaveAsOnlyNotice.toStdString());
    // A copy still left belongs to no open comparison now: offered at the
    // next start.
    m_recoveryCopy.clear();
    rememberFile(m_path);
    return contents;
}

void ComparisonFile::showNotices(const QString& path,
                                 const std::vector<std::string>& notices) const {
    if (notices.empty())
        return;
    QString text = nameOf(path) + QLatin1Char(':');
    for (const std::string& notice : notices)
        text += QLatin1Char('\n') + QString::fromStdString(notice);
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(ComparisonWindow::kTitle), text,
                    QMessageBox::Ok, m_window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ComparisonFile::clear() {
    m_path.clear();
    m_saveAsOnly = false;
    m_recoveryCopy.clear();
}

// --- Saving ---

bool ComparisonFile::save(std::span<const NamedTariff> tariffs) {
    if (m_path.isEmpty() || m_saveAsOnly)
        return saveAs(tariffs);
    saveTo(m_path, tariffs);
    return true;
}

bool ComparisonFile::saveAs(std::span<const NamedTariff> tariffs) {
    QString path = QFileDialog::getSaveFileName(
        m_window, QStringLiteral("Сохранить сравнение"), m_saveAsOnly ? proposedName() : folder(),
        QString::fromUtf8(kTariffFilter), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ini");
    saveTo(path, tariffs);
    return true;
}

void ComparisonFile::saveTo(const QString& path, std::span<const NamedTariff> tariffs) {
    // Compared as files, not as names: a link or a ".." gets no further.
    if (isSettingsFile(path))
        throw Error(QStringLiteral("Сравнение не сохранено: «%1» — файл настроек. "
                                   "Выберите другое имя.")
                        .arg(nameOf(path))
                        .toStdString());
    if (m_saveAsOnly && sameFile(encoded(path), encoded(m_path)))
        throw Error(QStringLiteral("Сравнение не сохранено: кроме тарифов, в «%1» есть и другие "
                                   "данные, они были бы потеряны. Выберите другое имя.")
                        .arg(nameOf(path))
                        .toStdString());
    writeTariffFile(encoded(path), tariffs);
    m_path = QFileInfo(path).absoluteFilePath();
    m_saveAsOnly = false;
    rememberFile(m_path);
    dropRecoveryCopy();
}

// "NAME (сравнение).ini" beside the file, or "NAME (сравнение 2).ini" and
// so on when that is taken.
QString ComparisonFile::proposedName() const {
    const QFileInfo original(m_path);
    const QDir folder = original.absoluteDir();
    QString name;
    for (int n = 1; n <= kMaxNumbered; ++n) {
        const QString number = n == 1 ? QString() : QStringLiteral(" %1").arg(n);
        name = QStringLiteral("%1 (сравнение%2).ini").arg(original.completeBaseName(), number);
        if (!QFileInfo::exists(folder.filePath(name)))
            break;
    }
    return folder.filePath(name);
}

// --- Recent files ---

void ComparisonFile::rememberFile(const QString& path) {
    m_settings.addRecentFile(path);
    updateRecentMenu();
}

void ComparisonFile::updateRecentMenu() {
    m_recentMenu->clear();
    const QStringList files = m_settings.recentFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* action = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
        connect(action, &QAction::triggered, this, [this, path] { emit recentFileChosen(path); });
    }
    m_recentMenu->setEnabled(!files.isEmpty());
}

// --- Recovery ---

// A copy of its own for each comparison: two windows ended together keep
// both. The name is taken by making the file, so no other process gets it.
QString ComparisonFile::claimRecoveryCopy() const {
    const QString folder = WindowSettings::recoveryFolder();
    makeSettingsFolder(encoded(folder));
    for (int n = 1; n <= kMaxNumbered; ++n) {
        const QString stem = QString::fromLatin1(kRecoveryStem);
        QFile copy(QDir(folder).filePath(n == 1 ? stem + QStringLiteral(".ini")
                                                : QStringLiteral("%1-%2.ini").arg(stem).arg(n)));
        if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return copy.fileName();
        if (!copy.exists())
            break;
    }
    throw Error(std::string("Unable to write to ") + kRecoveryStem + ".ini");
}

void ComparisonFile::keepForRecovery(std::span<const NamedTariff> tariffs) {
    const bool claimed = m_recoveryCopy.isEmpty();
    if (claimed)
        m_recoveryCopy = claimRecoveryCopy();
    try {
        writeTariffFile(encoded(m_recoveryCopy), tariffs);
    } catch (...) {
        if (claimed) {
            QFile::remove(m_recoveryCopy); // still empty
            m_recoveryCopy.clear();
        }
        throw;
    }
    m_settings.setRecoverySource(nameOf(m_recoveryCopy), {m_path, m_saveAsOnly});
    m_settings.sync();
}

QStringList ComparisonFile::recoveryCopies() const {
    const QDir folder(WindowSettings::recoveryFolder());
    QStringList copies;
    for (const QString& name :
         folder.entryList({QString::fromLatin1(kRecoveryStem) + QStringLiteral("*.ini")},
                          QDir::Files, QDir::Name))
        copies << folder.filePath(name);
    return copies;
}

QString ComparisonFile::chooseRecoveryCopy() {
    for (const QString& copy : recoveryCopies()) {
        QMessageBox box(QMessageBox::Question, QString::fromUtf8(ComparisonWindow::kTitle),
                        QStringLiteral("Сравнение «%1» не было сохранено, когда работа "
                                       "программы была прервана. Восстановить его?")
                            .arg(recoveredName(copy)),
                        QMessageBox::NoButton, m_window);
        QPushButton* restore =
            box.addButton(QStringLiteral("&Восстановить"), QMessageBox::AcceptRole);
        QPushButton* remove =
            box.addButton(QStringLiteral("&Удалить"), QMessageBox::DestructiveRole);
        // Also what closing the question does, an ending signal's included.
        QPushButton* later = box.addButton(QStringLiteral("&Позже"), QMessageBox::RejectRole);
        box.setDefaultButton(restore);
        box.setEscapeButton(later);
        box.exec();
        if (box.clickedButton() == restore)
            return copy;
        if (box.clickedButton() != remove)
            return {};
        removeRecoveryCopy(copy);
    }
    return {};
}

QString ComparisonFile::recoveredName(const QString& copy) const {
    return comparisonName(m_settings.recoverySource(nameOf(copy)).file);
}

std::vector<NamedTariff> ComparisonFile::restore(const QString& copy) {
    std::vector<NamedTariff> tariffs = readTariffs(copy).tariffs;
    const WindowSettings::RecoverySource source = m_settings.recoverySource(nameOf(copy));
    m_path = source.file.isEmpty() ? QString() : QFileInfo(source.file).absoluteFilePath();
    m_saveAsOnly = source.saveAsOnly;
    m_recoveryCopy = copy;
    return tariffs;
}

void ComparisonFile::removeRecoveryCopy(const QString& copy) {
    QFile::remove(copy);
    m_settings.removeRecoverySource(nameOf(copy));
    m_settings.sync();
}

void ComparisonFile::dropRecoveryCopy() {
    if (m_recoveryCopy.isEmpty())
        return;
    removeRecoveryCopy(m_recoveryCopy);
    m_recoveryCopy.clear();
}

} // namespace tariff
