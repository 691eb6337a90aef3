#include "app/compare/document_commands.h"

#include "app/compare/comparison_file.h"
#include "app/compare/comparison_history.h"
#include "app/compare/comparison_window.h"
#include "app/compare/step_names.h"
#include "app/compare/tariff_commands.h"
#include "core/document/comparison_document.h"
#include "gui/tariff_application.h"

#include <QFileInfo>
#include <QMessageBox>

namespace tariff {

DocumentCommands::DocumentCommands(QWidget& window, ComparisonDocument& document,
                                   ComparisonFile& file, ComparisonHistory& history,
                                   const TariffCommands& tariffs)
    : QObject(&window), m_window(window), m_document(document), m_file(file), m_history(history),
      m_tariffs(tariffs) {}

bool DocumentCommands::mayDiscard() {
    if (!m_document.modified())
        return true;
    const auto answer = QMessageBox::question(
        &m_window, QString::fromUtf8(ComparisonWindow::kTitle),
        QStringLiteral("Сохранить изменения в «%1»?").arg(m_file.displayName()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return save(false);
    if (answer != QMessageBox::Discard)
        return false;
    m_file.dropRecoveryCopy();
    return true;
}

void DocumentCommands::showReplaced() {
    m_history.reset(m_document.modified());
    emit changed(m_document.tariffs().empty() ? ComparisonDocument::kNone : 0);
    emit fileChanged();
}

void DocumentCommands::newComparison() {
    if (!mayDiscard())
        return;
    m_document.clear();
    showReplaced();
}

void DocumentCommands::open() {
    if (!mayDiscard())
        return;
    const QString path = m_file.askForFile(QStringLiteral("Открыть сравнение"));
    if (!path.isEmpty())
        openFile(path);
}

void DocumentCommands::openRecent(const QString& path) {
    // Gone since (a link to nothing too): nothing to open, nothing to drop.
    if (!QFileInfo::exists(path)) {
        m_file.offerToForget(path);
        return;
    }
    if (mayDiscard())
        openFile(path);
}

void DocumentCommands::openFile(const QString& path) {
    const std::vector<std::string> notices = m_file.open(path);
    showReplaced();
    tellNotices(path, notices);
}

void DocumentCommands::add() {
    const QString path = m_file.askForFile(QStringLiteral("Добавить тарифы из файла"));
    if (!path.isEmpty())
        addFromFile(path);
}

void DocumentCommands::addFromFile(const QString& path) {
    const std::size_t before = m_tariffs.currentTariff();
    const std::vector<std::string> notices = m_file.addFrom(path);
    const std::size_t last = m_document.tariffs().size() - 1;
    m_history.record(QString::fromUtf8(stepName::kAddTariffs), before, last);
    emit changed(last);
    tellNotices(path, notices);
}

void DocumentCommands::tellNotices(const QString& path, const std::vector<std::string>& notices) {
    if (!notices.empty())
        emit noticed(ComparisonFile::noticeText(path, notices));
}

void DocumentCommands::openFiles(const QStringList& paths) {
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        TariffApplication::catchErrors([&] {
            if (i == 0)
                openFile(path);
            else
                addFromFile(path);
        });
    }
}

bool DocumentCommands::save(bool as) {
    bool saved = false;
    TariffApplication::catchErrors([&] {
        saved = as ? m_file.saveAs() : m_file.save();
        if (saved) {
            m_history.markSaved();
            emit fileChanged();
        }
    });
    return saved;
}

void DocumentCommands::offerRecovery() {
    TariffApplication::catchErrors([this] {
        const QString copy = m_file.chooseRecoveryCopy();
        if (!copy.isEmpty() && mayDiscard()) {
            m_file.restore(copy);
            showReplaced();
        }
    });
}

bool DocumentCommands::keepForRecovery() {
    if (!m_document.modified() || m_document.tariffs().empty())
        return true;
    bool kept = false;
    TariffApplication::catchErrors([&] {
        m_file.keepForRecovery();
        kept = true;
    });
    return kept;
}

} // namespace tariff
