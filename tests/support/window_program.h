#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

namespace tariff::test {

// One of our window programs run by a test on the test's display, in Russian,
// with its settings (XDG_CONFIG_HOME), data (XDG_DATA_HOME) and home folders
// made inside folder as config/, data/ and home/. It is ended by a signal as
// the session ends it; one still running when the object goes is killed and
// reaped.
class WindowProgram {
public:
    WindowProgram(const QString& program, const QStringList& arguments,
                  const std::filesystem::path& folder);
    ~WindowProgram();
    WindowProgram(const WindowProgram&) = delete;
    WindowProgram& operator=(const WindowProgram&) = delete;

    // Started with this core-size limit, soft and hard, as "ulimit -c" sets it.
    void setCoreSizeLimit(unsigned long bytes);
    // While it runs.
    qint64 processId() const { return m_program.processId(); }

    static std::filesystem::path configFolder(const std::filesystem::path& folder);
    static std::filesystem::path dataFolder(const std::filesystem::path& folder);

    // Starts it and waits until it shows its window: it has read its files
    // then, as they are read before the event loop maps the window.
    [[nodiscard]] bool startShown();
    // After startShown(), waits until it shows a window besides the first
    // (a message box), whose title matches named when one is given (xdotool's
    // --name: a menu that opens on the way has no title).
    [[nodiscard]] bool waitForSecondWindow(const QString& named = {});
    // After startShown(), makes its first window the active one and types
    // keys there as the keyboard does, in xdotool's names ("ctrl+n", "F10").
    [[nodiscard]] bool press(const QStringList& keys);
    // Sends the signal and waits for the program to end; true when it
    // exited by itself with status 0.
    [[nodiscard]] bool endWith(int signalNumber);
    // Starts it and waits for it to end by itself, as it does on a command
    // line it refuses before showing anything; true when it exited with
    // exitCode.
    [[nodiscard]] bool runToExit(int exitCode);
    QString standardError() { return QString::fromUtf8(m_program.readAllStandardError()); }
    // What went wrong, for the test's message.
    const QString& error() const { return m_error; }

private:
    bool fail(const QString& error);

    // The X ids of its visible windows (those whose title matches named, if
    // given), or nothing when none could be asked.
    std::optional<QStringList> shownWindows(const QString& named = {});
    // Runs xdotool with arguments; true when it succeeded.
    bool xdotool(const QStringList& arguments);

    QProcess m_program;
    QString m_error;
    QString m_firstWindow; // X id, once shown
};

} // namespace tariff::test
