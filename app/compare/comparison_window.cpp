#include "app/compare/comparison_window.h"

#include "app/compare/cost_chart.h"
#include "app/compare/months_view.h"

#include "app/compare/comparison_export.h"
#include "app/compare/comparison_file.h"
#include "app/compare/comparison_history.h"
#include "app/compare/document_commands.h"
#include "app/compare/help_panel.h"
#include "app/compare/help_text.h"
#include "app/compare/message_bar.h"
#include "app/compare/pane_pair.h"
#include "app/compare/stored_placement.h"
#include "app/compare/tariff_commands.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/tariff_list.h"
#include "app/compare/usage_profile_fields.h"
#include "core/chart/minutes_range.h"
#include "core/settings/settings_location.h"
#include "core/tariff/tariff_terms.h"
#include "core/usage/usage_report.h"
#include "gui/qt_text.h"
#include "gui/tariff_application.h"
#include "version/version.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalBlocker>
#include <QUndoStack>

#include <cstdlib>
#include <utility>

namespace tariff {

namespace {

// Runs a command; an error ends it and goes to the error display.
template <typename Work> void guarded(Work&& work) {
    TariffApplication::catchErrors(std::forward<Work>(work));
}

// The files a comparison is never saved over.
std::vector<std::string> settingsFiles() {
    return settingsFilePaths(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

int listRow(std::size_t index) {
    return index == ComparisonDocument::kNone ? -1 : static_cast<int>(index);
}

} // namespace

ComparisonWindow::ComparisonWindow(QWidget* parent)
    : QMainWindow(parent), m_separators(separatorsFromEnvironment()),
      m_document(settingsFiles(), m_separators.decimal) {
    setObjectName(QStringLiteral("ComparisonWindow"));
    // Every box of this window, its error boxes too, is titled as the window.
    if (auto* application = qobject_cast<TariffApplication*>(QCoreApplication::instance()))
        application->setTitle(QString::fromUtf8(kTitle));
    m_currency = m_settings.currency();
    m_file = std::make_unique<ComparisonFile>(this, m_settings, m_document);
    m_placement = std::make_unique<StoredPlacement>(this, m_settings, QSize(1000, 650));
    m_export = std::make_unique<ComparisonExport>(*this, m_document, *m_file, m_separators.decimal);
    m_history = new ComparisonHistory(m_document, this);
    // Made in this order, the widgets are in this Tab order.
    m_panes = new ComparisonPanes(m_settings.minutesRange(), m_settings.usageProfile(),
                                  m_separators, this);
    setCentralWidget(m_panes);
    m_commands = new TariffCommands(m_document, *m_history, *m_panes, m_separators.decimal, this);
    m_documentCommands = new DocumentCommands(*this, m_document, *m_file, *m_history, *m_commands);
    m_callLog = new CallLogController(*this, m_settings, m_document, *m_panes->chartArea(),
                                      m_separators.decimal);
    m_document.setBillingDay(m_settings.billingDay());
    m_panes->monthsView()->showBillingDay(m_settings.billingDay());
    setAcceptDrops(true);
    m_actions = new WindowActions(*this, *m_file->recentMenu(), *m_panes->list());
    // Checked before it is watched: the constructor draws the chart once.
    m_actions->action(m_currency == Currency::rub ? Command::inRubles : Command::inDollars)
        ->setChecked(true);
    connectParts();
    m_panes->setHint(QStringLiteral("Тарифов пока нет.\n\n"
                                    "Добавить тариф: %1\n"
                                    "Взять тариф из калькулятора: %2\n"
                                    "Открыть файл сравнения: %3")
                         .arg(m_actions->keysOf(Command::addTariff),
                              m_actions->keysOf(Command::fromCalculator),
                              m_actions->keysOf(Command::open)));
    refresh();
    updateTitle();
}

// The children outlive this part of the window while QWidget deletes them, and
// a field losing its focus then still signals an edit: cut every connection
// to this window first, so no handler runs on a half-destroyed window.
ComparisonWindow::~ComparisonWindow() {
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void ComparisonWindow::connectParts() {
    connect(m_actions, &WindowActions::chosen, this,
            [this](Command command) { guarded([&] { run(command); }); });
    connect(m_history, &ComparisonHistory::restored, this,
            [this](std::size_t current) { showDocument(current); });
    QUndoStack& steps = m_history->stack();
    connect(&steps, &QUndoStack::canUndoChanged, m_actions->action(Command::undo),
            &QAction::setEnabled);
    connect(&steps, &QUndoStack::canRedoChanged, m_actions->action(Command::redo),
            &QAction::setEnabled);
    // «Отменить: изменение цены»: the menu names the step.
    for (const auto& [command, changed] :
         {std::pair{Command::undo, &QUndoStack::undoTextChanged},
          std::pair{Command::redo, &QUndoStack::redoTextChanged}}) {
        QAction* action = m_actions->action(command);
        const QString plain = action->text();
        action->setProperty(kLastingMenuText, plain);
        connect(&steps, changed, action, [action, plain](const QString& step) {
            action->setText(step.isEmpty() ? plain : plain + QStringLiteral(": ") + step);
        });
    }
    connect(m_file.get(), &ComparisonFile::recentFileChosen, this, [this](const QString& path) {
        guarded([&] { m_documentCommands->openRecent(path); });
    });
    connect(m_documentCommands, &DocumentCommands::changed, this,
            [this](std::size_t current) { showDocument(current); });
    connect(m_documentCommands, &DocumentCommands::fileChanged, this, [this] {
        setWindowModified(m_document.modified());
        updateTitle();
    });
    connect(m_documentCommands, &DocumentCommands::noticed, m_panes->messageBar(),
            &MessageBar::showMessage);
    connect(m_export.get(), &ComparisonExport::written, m_panes->messageBar(),
            &MessageBar::showMessage);

    connect(m_panes, &ComparisonPanes::currentChanged, this, [this] { showCurrent(); });
    connect(m_panes, &ComparisonPanes::rangeEdited, this,
            [this](MinutesRange range) { setMinutesRange(range); });
    connect(m_panes, &ComparisonPanes::profileEdited, this,
            [this](const TypedProfile& profile) { setUsageProfile(profile); });
    connect(m_panes, &ComparisonPanes::editorMade, this,
            [this](TariffEditor* editor) { connectEditor(editor); });
    connect(m_panes->list(), &TariffList::dragged, this, [this](int from, int to) {
        m_panes->messageBar()->closeMessage();
        guarded([&] { m_commands->applyDrag(from, to); });
    });

    connect(m_commands, &TariffCommands::changed, this,
            [this](std::size_t current) { showDocument(current); });
    connect(m_commands, &TariffCommands::termsEdited, this, [this] { showNightWindow(); });
    for (auto edited : {&TariffCommands::termsEdited, &TariffCommands::tariffEdited})
        connect(m_commands, edited, this, [this](std::size_t index) {
            setWindowModified(m_document.modified());
            refreshTariff(index);
        });

    connect(m_callLog, &CallLogController::changed, this, [this] {
        const UsageReport* usage = m_document.usage();
        m_actions->action(Command::closeCallLog)->setEnabled(usage != nullptr);
        showCallsPanelChoice();
        showNightWindow();
        // My minutes are shown, whatever range was chosen before.
        if (usage != nullptr)
            setMinutesRange(
                withMinutesShown(m_panes->range(), static_cast<double>(modelMinutes(*usage))));
        else
            refresh();
    });
    connect(m_callLog, &CallLogController::panelShownChanged, this,
            [this] { showCallsPanelChoice(); });
    connect(m_panes, &ComparisonPanes::billingDayChosen, this, [this](std::optional<unsigned> day) {
        m_settings.setBillingDay(day);
        m_document.setBillingDay(day);
        refresh();
    });
    connect(m_panes, &ComparisonPanes::monthsChoiceChanged, this, [this] {
        QAction* months = m_actions->action(Command::monthsView);
        const QSignalBlocker quiet(months);
        months->setEnabled(m_panes->monthsShown());
        months->setChecked(m_panes->monthsChosen());
    });
}

void ComparisonWindow::connectEditor(TariffEditor* editor) {
    connect(editor, &TariffEditor::valuesEdited, this,
            [this] { guarded([this] { m_commands->applyValues(); }); });
    connect(editor, &TariffEditor::termsEdited, this,
            [this] { guarded([this] { m_commands->applyTerms(); }); });
    connect(editor, &TariffEditor::nameEdited, this, [this](const QString& name) {
        guarded([this, name] { m_commands->applyName(name); });
    });
    m_history->takeUndoKeys(editor->nameEdit());
    for (QWidget* field : editor->termEdits())
        m_history->takeUndoKeys(field);
    // The groups stay folded as the user left them, also in the next run.
    std::vector<EditorGroup> folded;
    const QStringList keys = m_settings.foldedEditorGroups();
    for (EditorGroup group : kEditorGroups)
        if (keys.contains(qtText(editorGroupKey(group))))
            folded.push_back(group);
    editor->setFoldedGroups(folded);
    connect(editor, &TariffEditor::foldingChanged, this, [this, editor] {
        QStringList keys;
        for (EditorGroup group : editor->foldedGroups())
            keys << qtText(editorGroupKey(group));
        m_settings.setFoldedEditorGroups(keys);
    });
}

void ComparisonWindow::run(Command command) {
    // A notice stays until the next command.
    m_panes->messageBar()->closeMessage();
    switch (command) {
    case Command::newComparison:
        return m_documentCommands->newComparison();
    case Command::open:
        return m_documentCommands->open();
    case Command::addFromFile:
        return m_documentCommands->add();
    case Command::fromCalculator:
        return m_documentCommands->addFromFile(WindowSettings::calculatorFile());
    case Command::openCallLog:
        return m_callLog->ask();
    case Command::closeCallLog:
        return m_callLog->close();
    case Command::save:
    case Command::saveAs:
        m_documentCommands->save(command == Command::saveAs);
        return;
    case Command::exportPng:
        return m_export->exportChart(shown(), ChartFormat::png);
    case Command::exportSvg:
        return m_export->exportChart(shown(), ChartFormat::svg);
    case Command::exportCsv:
        return m_export->exportTable(shown());
    case Command::exportPdf:
        return m_export->exportPdf(shown());
    case Command::print:
        return m_export->print(shown());
    case Command::quit:
        close();
        return;
    case Command::undo:
        return m_commands->undo();
    case Command::redo:
        return m_commands->redo();
    case Command::addTariff:
        return m_commands->add();
    case Command::duplicateTariff:
        return m_commands->duplicate();
    case Command::renameTariff:
        return m_commands->rename();
    case Command::removeTariff:
        return m_commands->remove();
    case Command::moveUp:
        return m_commands->move(-1);
    case Command::moveDown:
        return m_commands->move(1);
    case Command::toTariffList:
        return m_panes->focusList();
    case Command::inDollars:
    case Command::inRubles:
        return setCurrency(command == Command::inRubles ? Currency::rub : Currency::usd);
    case Command::chartRange:
        return m_panes->focusRange();
    case Command::callZone:
        return m_callLog->chooseZone();
    case Command::sharesFromLog:
        m_document.setSharesFromLog(sharesFromLogAction()->isChecked());
        return refresh();
    case Command::callsPanel:
        return m_callLog->setPanelShown(m_actions->action(Command::callsPanel)->isChecked());
    case Command::monthsView:
        return m_panes->chooseMonths(m_actions->action(Command::monthsView)->isChecked());
    case Command::help:
        return showHelp();
    case Command::about:
        return QMessageBox::about(
            this, QString::fromUtf8(kTitle),
            QStringLiteral("Сравнение тарифов, версия %1").arg(QString::fromLatin1(kVersion)));
    case Command::recentFiles: // a submenu, never chosen itself
    case Command::count:
        return;
    }
}

ShownComparison ComparisonWindow::shown() const {
    return {*m_comparison, m_currency, m_panes->range(), m_panes->monthsChosen()};
}

void ComparisonWindow::setMinutesRange(MinutesRange range) {
    m_panes->setRange(range);
    m_settings.setMinutesRange(range);
    refresh();
}

void ComparisonWindow::setUsageProfile(const TypedProfile& profile) {
    m_settings.setUsageProfile(profile);
    refresh();
}

void ComparisonWindow::setCurrency(Currency currency) {
    m_currency = currency;
    m_settings.setCurrency(m_currency);
    refresh();
}

// --- Showing the comparison ---

void ComparisonWindow::refresh() {
    m_comparison = std::make_unique<TariffComparison>(
        m_document.chartedTariffs(), usageProfileOf(m_panes->profileFields()->profile()));
    showComparison(std::nullopt);
}

// A keystroke in one of thousands of tariffs works out that tariff and the
// cheapest again, not every tariff, line and cell.
void ComparisonWindow::refreshTariff(std::size_t index) {
    if (m_comparison->tariffs().size() != tariffs().size()) {
        refresh();
        return;
    }
    m_comparison->setTariff(index, m_document.chartedTariff(index));
    showComparison(index);
}

void ComparisonWindow::showComparison(std::optional<std::size_t> only) {
    // Other free numbers: the calls' numbers are told apart anew.
    m_callLog->tariffsChanged();
    m_panes->showComparison(*m_comparison, m_currency, m_document.usage(),
                            m_document.calculatorTariff(), only);
    QAction* sharesFromLog = sharesFromLogAction();
    {
        const QSignalBlocker quiet(sharesFromLog);
        sharesFromLog->setEnabled(m_document.hasCallLog());
        sharesFromLog->setChecked(m_document.sharesFromLog());
    }
    m_actions->enableTariffCommands(currentIndex() >= 0);
}

// The panel's key: checked while it is in view, usable while it and the
// chart are one at a time.
void ComparisonWindow::showCallsPanelChoice() {
    QAction* shown = m_actions->action(Command::callsPanel);
    const QSignalBlocker quiet(shown);
    shown->setEnabled(m_panes->chartArea()->oneAtATime());
    shown->setChecked(m_callLog->panelShown());
}

const LogShares* ComparisonWindow::logShares(int index) const {
    const UsageReport* usage = m_document.usage();
    const bool shown =
        usage != nullptr && index >= 0 && static_cast<std::size_t>(index) < usage->tariffs.size();
    return shown ? &usage->tariffs[static_cast<std::size_t>(index)].shares : nullptr;
}

QString ComparisonWindow::filePath() const {
    return m_file->path();
}

void ComparisonWindow::updateTitle() {
    const QString title = QString::fromUtf8(kTitle);
    if (m_file->path().isEmpty())
        setWindowTitle(title + QStringLiteral("[*]"));
    else
        setWindowTitle(m_file->displayName() + QStringLiteral("[*] — ") + title);
}

int ComparisonWindow::currentIndex() const {
    return m_commands->currentIndex();
}

void ComparisonWindow::showCurrent() {
    const int index = currentIndex();
    showNightWindow();
    chart()->setCurrentTariff(
        index < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(index)));
    if (index < 0) {
        m_panes->showTariff(nullptr, nullptr);
        return;
    }
    m_panes->showTariff(&tariffs()[static_cast<std::size_t>(index)], logShares(index));
    m_actions->enableTariffCommands(true);
}

// The current tariff's night on the hour chart.
void ComparisonWindow::showNightWindow() {
    const int index = currentIndex();
    m_callLog->showNightWindow(index >= 0 ? &tariffs()[static_cast<std::size_t>(index)].terms
                                          : nullptr);
}

void ComparisonWindow::showDocument(std::size_t current) {
    setWindowModified(m_document.modified());
    refresh();
    tariffList()->setCurrentRow(listRow(current));
    showCurrent();
}

// --- Files ---

void ComparisonWindow::openFiles(const QStringList& paths) {
    m_documentCommands->openFiles(paths);
}

void ComparisonWindow::openCallLog(const QString& path) {
    m_callLog->open(path);
}

void ComparisonWindow::openCallLogs(const QStringList& paths) {
    m_callLog->open(paths);
}

void ComparisonWindow::offerRecovery() {
    m_documentCommands->offerRecovery();
}

void ComparisonWindow::endSession() {
    // A name being typed counts too.
    guarded([this] { m_commands->takeTypedName(); });
    if (m_documentCommands->keepForRecovery())
        m_ending = true;
}

void ComparisonWindow::showHelp() {
    if (m_help == nullptr) {
        m_help = new HelpPanel(this);
        addDockWidget(Qt::RightDockWidgetArea, m_help);
    }
    m_help->showHelp(comparisonHelp(windowKeys(*menuBar(), *this)));
}

void ComparisonWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!CallLogController::droppedFiles(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void ComparisonWindow::dropEvent(QDropEvent* event) {
    const QStringList files = CallLogController::droppedFiles(*event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    m_panes->messageBar()->closeMessage();
    m_callLog->open(files);
}

void ComparisonWindow::closeEvent(QCloseEvent* event) {
    bool may = m_ending;
    if (!may)
        guarded([&] { may = m_documentCommands->mayDiscard(); });
    // The session may have been ended while the question was open.
    if (!may && !m_ending) {
        event->ignore();
        return;
    }
    m_placement->save();
    // As the calculator's: a failed write is shown, and the window closes.
    guarded([this] { m_settings.sync(); });
    event->accept();
}

} // namespace tariff
