#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>

#include <array>

#include <exception>
#include <utility>

namespace tariff {

// The application object: its title and icon, the error display through
// which every error raised while an event is handled reaches the user, and
// the ending signals. SIGTERM, SIGHUP and SIGINT (log-off, shut-down, a
// closed terminal, Ctrl+C) close the windows as their close box does, from
// the event loop, right after endingSignalReceived(); SIGPIPE and SIGXFSZ
// are ignored, so that writing to a pipe with no reader or past the file
// size limit fails as a file error (with the file left as it was) instead of
// ending the program.
//
// Qt Widgets and Qt Gui are built without exception support, so an exception
// unwinding from an event handler through their frames skips the clean-up of
// those frames (and Qt calls a throwing slot undefined behaviour). Handlers
// therefore run their work inside catchErrors(), which stops the exception
// at the handler and queues its message; the application shows it as soon as
// the current event is done. notify() catches whatever escapes anyway and
// queues it the same way.
class TariffApplication : public QApplication {
    Q_OBJECT

public:
    TariffApplication(int& argc, char** argv);
    ~TariffApplication() override;

    // "C:/X/TARIFF.EXE" gives "Tariff": the file name without its folder,
    // cut before its first '.', all but the first character in lower case.
    static QString titleForProgram(const QString& path);

    // The caption of error boxes: the program's name, or what its window
    // is titled by when it says so.
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    // shownErrorText(message): the message and a full stop.
    static QString errorText(const QString& message);

    // Runs an event handler's work; an exception it throws ends that work and
    // is shown by the error display.
    template <typename Work> static void catchErrors(Work&& work) noexcept {
        try {
            std::forward<Work>(work)();
        } catch (...) {
            reportError(std::current_exception());
        }
    }

    // Queues the error for display once control is back in the event loop.
    static void reportError(std::exception_ptr error) noexcept;

    // The modal stop box: errorText(message), the application's title as
    // caption, one OK button. Any mouse capture is cancelled first.
    void showError(const QString& message);

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // An ending signal has come and the windows are closed right after: a
    // window that would ask whether to keep unsaved work has to keep it
    // without asking, since nobody may be there to answer.
    void endingSignalReceived();

protected:
    bool event(QEvent* event) override;

private:
    void catchEndingSignals();
    void closeOnSignal();
    void trackMouseButtons(QObject* receiver, QEvent* event);
    void cancelMouseCapture();

    QString m_title;

    // The signal handler writes to [1], the event loop reads [0].
    std::array<int, 2> m_signalPipe = {-1, -1};

    // The widget holding the mouse since a press whose release has not come.
    QPointer<QWidget> m_pressed;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
};

} // namespace tariff
