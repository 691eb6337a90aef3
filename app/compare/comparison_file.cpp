#include "app/compare/comparison_file.h"

#include "app/compare/file_suffix.h"

#include "app/compare/comparison_window.h"
#include "app/compare/window_settings.h"
#include "core/document/comparison_document.h"
#include "core/files/file_replace.h"
#include "core/settings/settings_location.h"
#include "gui/file_dialog.h"
#include "gui/tariff_application.h"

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
// How many numbered names are tried for a recovery copy.
constexpr int kMaxNumbered = 100;

std::string encoded(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString decoded(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QString nameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

} // namespace

ComparisonFile::ComparisonFile(QWidget* window, WindowSettings& settings,
                               ComparisonDocument& document)
    : m_window(window), m_settings(settings), m_document(document),
      m_recentMenu(new QMenu(QStringLiteral("&Последние файлы"), window)) {
    updateRecentMenu();
}

QString ComparisonFile::path() const {
    return decoded(m_document.path());
}

QString ComparisonFile::displayName() const {
    return decoded(m_document.displayName());
}

QString ComparisonFile::folder() const {
    return decoded(m_document.folder());
}

QString ComparisonFile::askForFile(const QString& caption) const {
    return FileDialog::instance().getOpenFileName(m_window, caption, folder(),
                                                  QString::fromUtf8(kTariffFilter), nullptr,
                                                  QFileDialog::DontUseNativeDialog);
}

// --- Reading ---

std::vector<std::string> ComparisonFile::open(const QString& path) {
    std::vector<std::string> notices = m_document.open(encoded(path));
    rememberFile(this->path());
    return notices;
}

std::vector<std::string> ComparisonFile::addFrom(const QString& path) {
    return m_document.addFromFile(encoded(path));
}

QString ComparisonFile::noticeText(const QString& path, const std::vector<std::string>& notices) {
    if (notices.empty())
        return {};
    QString text = nameOf(path) + QLatin1Char(':');
    for (const std::string& notice : notices)
        text += QLatin1Char('\n') + QString::fromStdString(notice);
    return text;
}

// --- Saving ---

bool ComparisonFile::save() {
    if (m_document.needsNewFile())
        return saveAs();
    saveTo(path());
    return true;
}

bool ComparisonFile::saveAs() {
    const QString start =
        m_document.saveAsOnly()
            ? decoded(m_document.proposedName(encoded(WindowSettings::documentsFolder())))
            : proposedFileName(folder(), displayName(), QStringLiteral("ini"));
    // The question whether to replace a file is this program's: a file that
    // may not be saved over is refused before anyone is asked.
    const QString path = FileDialog::instance().getSaveFileName(
        m_window, QStringLiteral("Сохранить сравнение"), start, QString::fromUtf8(kTariffFilter),
        nullptr, QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return false;
    const QString named = withDefaultSuffix(path, QStringLiteral("ini"));
    m_document.checkSaveTarget(encoded(named));
    if (!mayReplace(m_window, named))
        return false;
    saveTo(named);
    return true;
}

void ComparisonFile::saveTo(const QString& path) {
    m_document.saveTo(encoded(path));
    rememberFile(this->path());
    dropRecoveryCopy();
}

// --- Recent files ---

void ComparisonFile::rememberFile(const QString& path) {
    m_settings.addRecentFile(path);
    updateRecentMenu();
}

void ComparisonFile::offerToForget(const QString& path) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(ComparisonWindow::kTitle),
                    QStringLiteral("Файла «%1» больше нет: %2.\n\nУбрать его из списка "
                                   "последних файлов?")
                        .arg(nameOf(path), path),
                    QMessageBox::NoButton, m_window);
    box.setTextFormat(Qt::PlainText);
    QPushButton* forget =
        box.addButton(QStringLiteral("&Убрать из списка"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("&Оставить"), QMessageBox::RejectRole);
    box.setDefaultButton(forget);
    box.setEscapeButton(keep);
    box.exec();
    if (box.clickedButton() != forget)
        return;
    m_settings.removeRecentFile(path);
    updateRecentMenu();
    syncSettings();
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
    const QString stem = QString::fromLatin1(kRecoveryStem);
    const QString first = QDir(folder).filePath(stem + QStringLiteral(".ini"));
    for (int n = 1; n <= kMaxNumbered; ++n) {
        QFile copy(n == 1 ? first
                          : QDir(folder).filePath(QStringLiteral("%1-%2.ini").arg(stem).arg(n)));
        if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return copy.fileName();
        if (!copy.exists())
            break;
    }
    throwUnableToWrite(encoded(first));
}

void ComparisonFile::keepForRecovery() {
    QString copy = decoded(m_document.recoveryCopy());
    const bool claimed = copy.isEmpty();
    if (claimed)
        copy = claimRecoveryCopy();
    try {
        m_document.keepIn(encoded(copy));
    } catch (...) {
        if (claimed)
            QFile::remove(copy); // still empty
        throw;
    }
    m_settings.setRecoverySource(nameOf(copy), {path(), m_document.saveAsOnly()});
    syncSettings();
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
        // Asked again after a removal the user took back.
        for (;;) {
            const RecoveryChoice choice = askAboutRecoveryCopy(copy);
            if (choice == RecoveryChoice::restore)
                return copy;
            if (choice == RecoveryChoice::later)
                return {};
            if (mayRemoveRecoveryCopy(copy)) {
                removeRecoveryCopy(copy);
                break;
            }
        }
    }
    return {};
}

ComparisonFile::RecoveryChoice ComparisonFile::askAboutRecoveryCopy(const QString& copy) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(ComparisonWindow::kTitle),
                    QStringLiteral("Сравнение «%1» не было сохранено, когда работа "
                                   "программы была прервана. Восстановить его?")
                        .arg(recoveredName(copy)),
                    QMessageBox::NoButton, m_window);
    QPushButton* restore = box.addButton(QStringLiteral("&Восстановить"), QMessageBox::AcceptRole);
    QPushButton* remove = box.addButton(QStringLiteral("&Удалить"), QMessageBox::DestructiveRole);
    // Also what closing the question does, an ending signal's included.
    QPushButton* later = box.addButton(QStringLiteral("&Позже"), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == restore)
        return RecoveryChoice::restore;
    return box.clickedButton() == remove ? RecoveryChoice::remove : RecoveryChoice::later;
}

// Removing drops the changes for good: asked once more, keeping them the
// default.
bool ComparisonFile::mayRemoveRecoveryCopy(const QString& copy) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(ComparisonWindow::kTitle),
                    QStringLiteral("Удалить несохранённые изменения сравнения «%1»? Вернуть "
                                   "их будет нельзя.")
                        .arg(recoveredName(copy)),
                    QMessageBox::NoButton, m_window);
    box.setTextFormat(Qt::PlainText);
    QPushButton* remove = box.addButton(QStringLiteral("&Удалить"), QMessageBox::DestructiveRole);
    QPushButton* keep = box.addButton(QStringLiteral("&Не удалять"), QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == remove;
}

QString ComparisonFile::recoveredName(const QString& copy) const {
    return decoded(comparisonName(encoded(m_settings.recoverySource(nameOf(copy)).file)));
}

void ComparisonFile::restore(const QString& copy) {
    std::vector<NamedTariff> tariffs = m_document.read(encoded(copy)).tariffs;
    const WindowSettings::RecoverySource source = m_settings.recoverySource(nameOf(copy));
    m_document.restore(std::move(tariffs), encoded(copy), encoded(source.file), source.saveAsOnly);
}

void ComparisonFile::removeRecoveryCopy(const QString& copy) {
    QFile::remove(copy);
    m_settings.removeRecoverySource(nameOf(copy));
    syncSettings();
}

// The copy is kept or gone whether or not the settings could be written
// (one kept without them is offered as a new comparison): the failure is
// shown, and the save or the ending it is part of goes on.
void ComparisonFile::syncSettings() {
    TariffApplication::catchErrors([this] { m_settings.sync(); });
}

void ComparisonFile::dropRecoveryCopy() {
    if (m_document.recoveryCopy().empty())
        return;
    removeRecoveryCopy(decoded(m_document.recoveryCopy()));
    m_document.forgetRecoveryCopy();
}

} // namespace tariff
