#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QMainWindow;
class QMimeData;
class QProgressBar;
class QPushButton;

namespace tariff {

class CallLogLoader;
class CallsPanel;
struct CallTerms;
class ComparisonDocument;
class WindowSettings;

// My calls in the comparison window: a call log read off the window's thread
// (a progress bar and a cancel button, Esc too, in the status bar
// meanwhile) into the document, in the zone chosen; the panel «Мои звонки»
// beside the chart while one is loaded, with the current tariff's night on
// its hour chart. A log that cannot be read leaves the document and the
// loaded log as they were; its error goes to the error display.
class CallLogController : public QObject {
    Q_OBJECT

public:
    CallLogController(QMainWindow& window, WindowSettings& settings, ComparisonDocument& document,
                      char decimalSeparator);

    // Reads the log; it replaces the loaded one when read.
    void open(const QString& path);
    // Asks for a log to open.
    void ask();
    // «Часовой пояс»: asks for the zone; a log loaded or being read is read
    // again in it.
    void chooseZone();
    void close();

    // The current tariff's night on the hour chart, once there is one;
    // null for no current tariff.
    void showNightWindow(const CallTerms* terms);

    // The one local file a drag or a drop brings, taken as a call log.
    static std::optional<QString> droppedFile(const QMimeData& data);

    // Null until the first log.
    CallsPanel* panel() const { return m_panel; }

signals:
    // A log was loaded into the document or closed, and the panel shows it
    // or is hidden: the night and the comparison are to be shown again.
    void changed();

private:
    void showReading(bool reading);
    void showPanel();

    QMainWindow& m_window;
    WindowSettings& m_settings;
    ComparisonDocument& m_document;
    char m_decimalSeparator;
    CallLogLoader* m_loader = nullptr;
    QProgressBar* m_reading = nullptr;
    QPushButton* m_cancelReading = nullptr;
    CallsPanel* m_panel = nullptr;
};

} // namespace tariff
