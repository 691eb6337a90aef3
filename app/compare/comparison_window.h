#pragma once

#include "app/compare/call_log_controller.h"
#include "app/compare/comparison_panes.h"
#include "app/compare/currency.h"
#include "app/compare/window_actions.h"
#include "app/compare/window_settings.h"
#include "core/compare/tariff_comparison.h"
#include "core/document/comparison_document.h"
#include "core/tariff/named_tariff.h"
#include "gui/separators.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;

namespace tariff {

class BreakEvenList;
class CallsPanel;
class ComparisonExport;
class ComparisonFile;
class ComparisonHistory;
class CostChart;
class DocumentCommands;
class HelpPanel;
class LevelsTable;
class StoredPlacement;
class TariffCommands;
class TariffEditor;
class TariffList;
class UsageProfileFields;
struct LogShares;
struct ShownComparison;

// The comparison window: the tariffs are a tariff file's, saved and opened
// as one document, which ComparisonDocument holds. The window is made of
// parts it lays out and connects: ComparisonPanes shows the list, the
// editor, the chart and the tables; WindowActions makes the menus and keys
// from one table of commands, which go to TariffCommands (add, remove,
// rename, edit, undo...), DocumentCommands (new, open, add from a file,
// save, recovery), ComparisonExport (the pictures, CSV, PDF and printing)
// and CallLogController (my calls); ComparisonFile asks for the files and
// keeps the recent ones and the recovery copies. The window keeps the
// currency, the chart's range and the usage profile, and shows the
// comparison after each command.
class ComparisonWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "Сравнение тарифов";

    explicit ComparisonWindow(QWidget* parent = nullptr);
    ~ComparisonWindow() override;

    // Opens the first file as the document and adds the others' tariffs;
    // errors go to the error display.
    void openFiles(const QStringList& paths);

    // Reads a call log off this thread (a progress bar and a cancel button
    // in the status bar meanwhile); it replaces the loaded log when read, and
    // an error leaves the comparison and the loaded log as they were.
    void openCallLog(const QString& path);
    // Several at once: call logs and SMS backups, each told by its content.
    void openCallLogs(const QStringList& paths);

    // Offers the comparisons an earlier session left unsaved when it was
    // ended from outside, one at a time: restore one (as the document, with
    // its changes unsaved), remove it, or decide later.
    void offerRecovery();

    // The session is being ended from outside (TariffApplication's ending
    // signals) and the window is closed right after, without asking: unsaved
    // changes go to a recovery copy, offered at the next start. When that
    // cannot be written, the close asks as usual.
    void endSession();

    const std::vector<NamedTariff>& tariffs() const { return m_document.tariffs(); }
    const TariffComparison& comparison() const { return *m_comparison; }
    QString filePath() const;
    Currency currency() const { return m_currency; }

    TariffList* tariffList() const { return m_panes->list(); }
    // Null until the first tariff.
    TariffEditor* editor() const { return m_panes->editor(); }
    CostChart* chart() const { return m_panes->chart(); }
    LevelsTable* levelsTable() const { return m_panes->table(); }
    QLabel* rangesLabel() const { return m_panes->rangesLabel(); }
    QLabel* leftOutLabel() const { return m_panes->leftOutLabel(); }
    UsageProfileFields* profileFields() const { return m_panes->profileFields(); }
    BreakEvenList* breakEvenList() const { return m_panes->breakEvens(); }
    // Null until the first call log.
    CallsPanel* callsPanel() const { return m_callLog->panel(); }
    QLabel* myCallsLabel() const { return m_panes->myCallsLabel(); }
    QAction* sharesFromLogAction() const { return m_actions->action(Command::sharesFromLog); }
    // Null until F1.
    HelpPanel* helpPanel() const { return m_help; }
    // The tariff list's context menu.
    QMenu* listMenu() const { return m_actions->listMenu(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void connectParts();
    void connectEditor(TariffEditor* editor);
    // A command of the menus or keys.
    void run(Command command);
    ShownComparison shown() const;

    // The comparison worked out anew and shown.
    void refresh();
    // After a command that changed only the tariff at index.
    void refreshTariff(std::size_t index);
    // The comparison shown; only: the one tariff that changed since the last.
    void showComparison(std::optional<std::size_t> only);
    void updateTitle();
    void showCurrent();
    void showNightWindow();
    void showCallsPanelChoice();
    // The log's shares of the tariff at index, or none.
    const LogShares* logShares(int index) const;
    int currentIndex() const;
    // After a command: the modified mark, the comparison, and the tariff at
    // index (ComparisonDocument::kNone: none) as the current one.
    void showDocument(std::size_t current);
    void setMinutesRange(MinutesRange range);
    // A view setting as the range: kept in the settings, no undo step, the
    // file not changed.
    void setUsageProfile(const TypedProfile& profile);
    void setCurrency(Currency currency);

    // F1: the help beside the chart, its keys read from the menus as they are.
    void showHelp();

    Separators m_separators;
    WindowSettings m_settings;
    ComparisonDocument m_document;
    std::unique_ptr<TariffComparison> m_comparison;
    // Both use m_settings, the file m_document too, so they go before it.
    std::unique_ptr<ComparisonFile> m_file;
    std::unique_ptr<StoredPlacement> m_placement;
    std::unique_ptr<ComparisonExport> m_export;
    ComparisonHistory* m_history = nullptr;
    Currency m_currency = Currency::usd;
    bool m_ending = false; // endSession() has kept the comparison

    ComparisonPanes* m_panes = nullptr;
    TariffCommands* m_commands = nullptr;
    DocumentCommands* m_documentCommands = nullptr;
    CallLogController* m_callLog = nullptr;
    WindowActions* m_actions = nullptr;
    HelpPanel* m_help = nullptr;
};

} // namespace tariff
