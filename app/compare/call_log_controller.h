#pragma once

#include "app/compare/call_log_loader.h"
#include "core/call_log/csv_columns.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>
#include <string>

class QMainWindow;
class QMimeData;
class QProgressBar;
class QPushButton;

namespace tariff {

class CallsPanel;
struct CallTerms;
class PanePair;
class ComparisonDocument;
class WindowSettings;

// My calls in the comparison window: a call log read off the window's thread
// (a progress bar and a cancel button, Esc too, in the status bar
// meanwhile) into the document, in the zone chosen (a CSV log whose columns
// are not found by their headings is read again with the columns the user
// names in a dialog, one whose dates never show their order with the order
// the user chooses in another); the panel «Мои звонки»
// beside the chart while one is loaded, or under its tab when there is no
// room (the tab the user chose last is shown), with the current tariff's
// night on its hour chart. A log that cannot be read leaves the document and the
// loaded log as they were; its error goes to the error display.
class CallLogController : public QObject {
    Q_OBJECT

public:
    // The panel goes beside the chart, into chartArea.
    CallLogController(QMainWindow& window, WindowSettings& settings, ComparisonDocument& document,
                      PanePair& chartArea, char decimalSeparator);

    // Reads the logs (call logs and SMS backups, each told by its content);
    // they replace the loaded ones when read. SMS backups alone are added to
    // the loaded call logs.
    void open(const QStringList& paths);
    void open(const QString& path) { open(QStringList{path}); }
    // Asks for logs to open, several at once.
    void ask();
    // The tariffs changed: when their free numbers are no longer those the
    // loaded calls' numbers were told apart for, the logs are read again.
    void tariffsChanged();
    // «Часовой пояс»: asks for the zone; a log loaded or being read is read
    // again in it.
    void chooseZone();
    void close();

    // Whether the panel is in view: beside the chart, or its tab chosen.
    bool panelShown() const;
    // Its tab chosen, or the chart's, when they are one at a time; the
    // choice is kept for the next log.
    void setPanelShown(bool shown);

    // The current tariff's night on the hour chart, once there is one;
    // null for no current tariff.
    void showNightWindow(const CallTerms* terms);

    // The local files a drag or a drop brings, taken as logs; none when it
    // brings anything else.
    static QStringList droppedFiles(const QMimeData& data);

    // Null until the first log.
    CallsPanel* panel() const { return m_panel; }

signals:
    // A log was loaded into the document or closed, and the panel shows it
    // or is hidden: the night and the comparison are to be shown again.
    void changed();
    // The panel came into view or went out of it.
    void panelShownChanged();

private:
    // Reads the logs with what the user told of a CSV among them.
    void read(const QStringList& paths, const CsvAnswers& answers);
    // The files of the logs loaded, none without.
    QStringList loadedPaths() const;
    // The user's answers of another file are not offered again.
    void forgetChoicesUnlessOf(const QString& path);
    void showReading(bool reading);
    void showPanel();

    QMainWindow& m_window;
    WindowSettings& m_settings;
    ComparisonDocument& m_document;
    PanePair& m_chartArea;
    char m_decimalSeparator;
    CallLogLoader* m_loader = nullptr;
    QProgressBar* m_reading = nullptr;
    QPushButton* m_cancelReading = nullptr;
    CallsPanel* m_panel = nullptr;
    // What the user told of a CSV log (its columns, its date order): for the
    // read going on, for the log loaded (read again in another zone with
    // it), and as last chosen in the dialogs (shown again), with its file.
    CsvAnswers m_readingAnswers;
    QStringList m_readingPaths;
    CsvAnswers m_logAnswers;
    std::array<std::string, kCsvColumnCount> m_columnChoice{};
    std::optional<DateOrder> m_dateOrderChoice;
    QString m_choiceFile;
};

} // namespace tariff
