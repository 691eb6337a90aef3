#pragma once

#include "app/compare/chart_export.h"
#include "app/compare/currency.h"
#include "app/compare/window_settings.h"
#include "core/compare/compared_tariff.h"
#include "core/compare/tariff_comparison.h"
#include "core/document/comparison_document.h"
#include "gui/separators.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QPagedPaintDevice;
class QLabel;
class QProgressBar;
class QPushButton;
class QMenu;
class QScrollArea;
class QSpinBox;
class QStackedWidget;

namespace tariff {

class BreakEvenList;
class CallLogLoader;
class CallsPanel;
class ComparisonFile;
class ComparisonHistory;
class CostChart;
class HelpPanel;
class LevelsTable;
class MyCallsLabel;
class RangesLabel;
class StoredPlacement;
class TariffEditor;
class TariffList;

// The comparison window: a list of tariffs and the editor of the current one
// on the left; the chart, the cheapest ranges in words and the table of
// levels on the right. The tariffs are a tariff file's, saved and opened as
// one document: ComparisonDocument holds them and carries out the commands,
// ComparisonFile asks for files and keeps the recent ones and the recovery
// copies; the window lays out, asks and shows.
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

    TariffList* tariffList() const { return m_list; }
    // Null until the first tariff.
    TariffEditor* editor() const { return m_editor; }
    CostChart* chart() const { return m_chart; }
    LevelsTable* levelsTable() const { return m_table; }
    QLabel* rangesLabel() const;
    BreakEvenList* breakEvenList() const { return m_breakEvens; }
    CallsPanel* callsPanel() const { return m_calls; }
    QLabel* myCallsLabel() const;
    QAction* sharesFromLogAction() const { return m_sharesFromLog; }
    // Null until F1.
    HelpPanel* helpPanel() const { return m_help; }
    // The tariff list's context menu.
    QMenu* listMenu() const { return m_listMenu; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createActions();
    void createLayout();
    TariffEditor& ensureEditor();
    void ensureCallsPanel();
    void showNightWindow();
    // The comparison worked out anew and shown.
    void refresh();
    // The chart's range, one box changed (the other following) or both.
    void setMinutesRange(MinutesRange range);
    // After a command that changed only the tariff at index.
    void refreshTariff(std::size_t index);
    // The comparison shown; only: the one tariff that changed since the last.
    void showComparison(std::optional<std::size_t> only);
    void updateTitle();
    void showCurrent();
    // The log's shares beside the current tariff's fields, or none.
    void showLogShares();
    int currentIndex() const;
    void setCurrent(int index);
    // After a command: the modified mark, the comparison, and the tariff at
    // index (ComparisonDocument::kNone: none) as the current one.
    void showDocument(std::size_t current);

    // Document commands.
    bool mayDiscard();
    void newComparison();
    void open();
    void openFile(const QString& path);
    // The document has been replaced (new, opened, restored).
    void showReplaced();
    bool save(bool as);
    void addFromFile(const QString& path);
    void refuseEmptyExport() const;
    // The name of the file to export to, with the type's extension when the
    // name has none (nameToSave); "" when cancelled.
    QString askExportName(const QString& caption, const QString& type, const QString& suffix);
    void exportChart(ChartFormat format);
    void exportTable();
    // The chart as shown, into a chart of its own for a file or a printout.
    void showOffScreen(CostChart& picture) const;
    // The title of a picture or a printout: the window's and the file's name.
    QString outputTitle() const;
    // Ctrl+P through the print dialog, and the same pages as a PDF file.
    void print();
    void exportPdf();
    bool printTo(QPagedPaintDevice& device) const;
    // F1: the help beside the chart, its keys read from the menus as they are.
    void showHelp();

    // My calls.
    void createCallLogParts();
    void askCallLog();
    void chooseCallZone();
    void closeCallLog();
    void showReading(bool reading);
    // The log loaded or closed: the panel, then the comparison (refresh()).
    void callLogChanged();

    // Tariff commands.
    void addTariff();
    void duplicateTariff();
    void removeTariff();
    void renameTariff();
    void moveTariff(int by);
    void applyName(const QString& name);
    void applyValues();
    void applyTerms();
    // The list's rows were dragged from one place to another.
    void applyDrag(int from, int to);
    // The current tariff as the undo history records it.
    std::size_t currentTariff() const;
    // A name being typed is taken first, so undo undoes it.
    void undo();
    void redo();

    Separators m_separators;
    WindowSettings m_settings;
    ComparisonDocument m_document;
    std::unique_ptr<TariffComparison> m_comparison;
    // Both use m_settings, the file m_document too, so they go before it.
    std::unique_ptr<ComparisonFile> m_file;
    std::unique_ptr<StoredPlacement> m_placement;
    ComparisonHistory* m_history = nullptr;
    QMenu* m_listMenu = nullptr;
    Currency m_currency = Currency::usd;
    MinutesRange m_range;  // the chart's, as its boxes show it
    bool m_ending = false; // endSession() has kept the comparison

    TariffList* m_list = nullptr;
    QStackedWidget* m_editorPane = nullptr;
    QLabel* m_noTariffs = nullptr;
    QScrollArea* m_editorScroll = nullptr;
    TariffEditor* m_editor = nullptr;
    CostChart* m_chart = nullptr;
    LevelsTable* m_table = nullptr;
    RangesLabel* m_ranges = nullptr;
    BreakEvenList* m_breakEvens = nullptr;
    MyCallsLabel* m_myCalls = nullptr;
    QAction* m_sharesFromLog = nullptr;
    QSpinBox* m_from = nullptr;
    QSpinBox* m_to = nullptr;
    QAction* m_usd = nullptr;
    QAction* m_rub = nullptr;
    QAction* m_remove = nullptr;
    std::vector<QAction*> m_needTariff; // enabled only with a current tariff

    CallLogLoader* m_loader = nullptr;
    CallsPanel* m_calls = nullptr;
    QAction* m_closeCallLog = nullptr;
    QProgressBar* m_reading = nullptr;
    QPushButton* m_cancelReading = nullptr;
    HelpPanel* m_help = nullptr;
};

} // namespace tariff
