#include "tests/support/window_program.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QThread>

#include <sys/resource.h>

#include <csignal>

namespace tariff::test {

namespace {

// Long enough for a loaded machine; the program is not timed.
constexpr int kWaitMs = 30000;

} // namespace

WindowProgram::WindowProgram(const QString& program, const QStringList& arguments,
                             const std::filesystem::path& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [variable, sub] :
         {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"},
          std::pair{"HOME", "home"}}) {
        std::filesystem::create_directories(folder / sub);
        environment.insert(QString::fromLatin1(variable),
                           QString::fromStdString((folder / sub).string()));
    }
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
    m_program.setProcessEnvironment(environment);
    m_program.setProgram(program);
    m_program.setArguments(QStringList{QStringLiteral("-platform"), QStringLiteral("xcb")} +
                           arguments);
}

WindowProgram::~WindowProgram() {
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished(kWaitMs);
    }
}

void WindowProgram::setCoreSizeLimit(unsigned long bytes) {
    // AddressSanitizer lowers the limit at start-up (disable_coredump): not
    // here, so that the limit is this one until the program changes it.
    QProcessEnvironment environment = m_program.processEnvironment();
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                           QStringLiteral("disable_coredump=0"));
    m_program.setProcessEnvironment(environment);
    m_program.setChildProcessModifier([bytes] {
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_CORE, &limit);
    });
}

std::filesystem::path WindowProgram::configFolder(const std::filesystem::path& folder) {
    return folder / "config";
}

std::filesystem::path WindowProgram::dataFolder(const std::filesystem::path& folder) {
    return folder / "data";
}

bool WindowProgram::fail(const QString& error) {
    m_error = error;
    return false;
}

std::optional<QStringList> WindowProgram::shownWindows(const QString& named) {
    QStringList arguments{QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--pid"), QString::number(m_program.processId())};
    if (!named.isEmpty())
        arguments << QStringLiteral("--name") << named;
    QProcess search;
    search.start(QStringLiteral("xdotool"), arguments);
    // Status 1 is "none found".
    if (!search.waitForFinished(kWaitMs) || search.exitStatus() != QProcess::NormalExit ||
        search.exitCode() > 1)
        return std::nullopt;
    return QString::fromLatin1(search.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool WindowProgram::startShown() {
    m_program.start();
    if (!m_program.waitForStarted(kWaitMs))
        return fail(QStringLiteral("not started: ") + m_program.errorString());
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--sync"),
                  QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                  QString::number(m_program.processId())});
    if (!search.waitForFinished(kWaitMs) || search.exitCode() != 0)
        return fail(QStringLiteral("no window shown"));
    m_firstWindow =
        QString::fromLatin1(search.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
    return true;
}

bool WindowProgram::waitForSecondWindow(const QString& named) {
    QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired()) {
        const std::optional<QStringList> shown = shownWindows(named);
        if (!shown)
            return fail(QStringLiteral("xdotool failed"));
        for (const QString& id : *shown)
            if (id != m_firstWindow)
                return true;
        QThread::msleep(50); // polled, as QTRY_VERIFY does
    }
    return fail(QStringLiteral("no second window"));
}

bool WindowProgram::xdotool(const QStringList& arguments) {
    QProcess run;
    run.start(QStringLiteral("xdotool"), arguments);
    return run.waitForFinished(kWaitMs) && run.exitStatus() == QProcess::NormalExit &&
           run.exitCode() == 0;
}

bool WindowProgram::press(const QStringList& keys) {
    // Without a window manager that activates windows, the focus is given.
    if (!xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_firstWindow}) &&
        !xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_firstWindow}))
        return fail(QStringLiteral("its window could not be made active"));
    if (!xdotool(QStringList{QStringLiteral("key")} + keys))
        return fail(QStringLiteral("the keys were not typed: ") + keys.join(QLatin1Char(' ')));
    return true;
}

bool WindowProgram::runToExit(int exitCode) {
    m_program.start();
    if (!m_program.waitForFinished(kWaitMs))
        return fail(QStringLiteral("still running"));
    if (m_program.exitStatus() != QProcess::NormalExit)
        return fail(QStringLiteral("ended by a signal"));
    if (m_program.exitCode() != exitCode)
        return fail(QStringLiteral("exit status %1").arg(m_program.exitCode()));
    return true;
}

bool WindowProgram::endWith(int signalNumber) {
    if (::kill(static_cast<pid_t>(m_program.processId()), signalNumber) != 0)
        return fail(QStringLiteral("the signal was not sent"));
    if (!m_program.waitForFinished(kWaitMs))
        return fail(QStringLiteral("still running after the signal"));
    if (m_program.exitStatus() != QProcess::NormalExit)
        return fail(QStringLiteral("ended by a signal"));
    if (m_program.exitCode() != 0)
        return fail(QStringLiteral("exit status %1").arg(m_program.exitCode()));
    return true;
}

} // namespace tariff::test
