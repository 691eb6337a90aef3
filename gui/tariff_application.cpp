#include "gui/tariff_application.h"

#include "core/calc/error.h"
#include "gui/error_box_text.h"
#include "gui/qt_text.h"

#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

// Resources of a static library are registered by hand; the macro only works
// outside a namespace.
static void initTariffResources() {
    Q_INIT_RESOURCE(tariff);
}

namespace tariff {

namespace {

constexpr std::array<int, 3> kEndingSignals = {SIGTERM, SIGHUP, SIGINT};

// A signal handler can only reach a global, and may do no more than write
// to a descriptor: the window is closed from the event loop.
volatile std::sig_atomic_t g_signalWriteEnd = -1;

extern "C" void onEndingSignal(int signalNumber) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_signalWriteEnd, &byte, 1);
    errno = savedErrno;
}

const QEvent::Type kErrorEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class ErrorEvent : public QEvent {
public:
    explicit ErrorEvent(QString message) : QEvent(kErrorEvent), m_message(std::move(message)) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

QString messageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Exception");
    }
}

} // namespace

TariffApplication::TariffApplication(int& argc, char** argv) : QApplication(argc, argv) {
    initTariffResources();
    QString program = applicationFilePath();
    if (program.isEmpty() && argc > 0)
        program = QString::fromLocal8Bit(argv[0]);
    // Kept out of applicationDisplayName: Qt would append that to every
    // window's title, and the main window's caption is "Calculator" alone.
    m_title = titleForProgram(program);
    setWindowIcon(QIcon(QStringLiteral(":/icons/tariff.png")));
    catchEndingSignals();
}

TariffApplication::~TariffApplication() {
    if (m_signalPipe[0] < 0)
        return;
    for (int signalNumber : kEndingSignals)
        std::signal(signalNumber, SIG_DFL);
    g_signalWriteEnd = -1;
    ::close(m_signalPipe[0]);
    ::close(m_signalPipe[1]);
}

void TariffApplication::catchEndingSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    if (::pipe2(m_signalPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        m_signalPipe = {-1, -1};
        return; // the signals keep ending the program as before
    }
    g_signalWriteEnd = m_signalPipe[1];
    auto* notifier = new QSocketNotifier(m_signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] { closeOnSignal(); });
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kEndingSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

void TariffApplication::closeOnSignal() {
    char bytes[16];
    while (::read(m_signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    emit endingSignalReceived();
    // The close box's way: each window gets its close event and saves its
    // settings; the last one closed ends the event loop with status 0.
    closeAllWindows();
}

QString TariffApplication::titleForProgram(const QString& path) {
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name.left(1) + name.mid(1).toLower();
}

QString TariffApplication::errorText(const QString& message) {
    return qtText(shownErrorText(message.toStdString()));
}

void TariffApplication::reportError(std::exception_ptr error) noexcept {
    try {
        if (QCoreApplication* application = instance())
            postEvent(application, new ErrorEvent(messageOf(error)));
    } catch (...) {
        // Out of memory while reporting: nothing left to show it with.
    }
}

void TariffApplication::showError(const QString& message) {
    cancelMouseCapture();
    QMessageBox box(QMessageBox::Critical, m_title, QString(), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setText(fittedErrorText(errorText(message), box));
    box.exec();
}

bool TariffApplication::notify(QObject* receiver, QEvent* event) {
    trackMouseButtons(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportError(std::current_exception());
        return true;
    }
}

bool TariffApplication::event(QEvent* event) {
    if (event->type() == kErrorEvent) {
        showError(static_cast<ErrorEvent*>(event)->message());
        return true;
    }
    return QApplication::event(event);
}

void TariffApplication::trackMouseButtons(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (receiver->isWidgetType()) {
            m_pressed = static_cast<QWidget*>(receiver);
            m_pressedButton = static_cast<QMouseEvent*>(event)->button();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            m_pressed = nullptr;
        break;
    default:
        break;
    }
}

void TariffApplication::cancelMouseCapture() {
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // The modal box swallows the coming release, so the pressed widget gets
    // one now, off itself: a button pops up without clicking, a drag ends.
    if (QWidget* pressed = m_pressed.data()) {
        m_pressed = nullptr;
        const QPointF outside(-1, -1);
        QMouseEvent release(QEvent::MouseButtonRelease, outside, pressed->mapToGlobal(outside),
                            m_pressedButton, Qt::NoButton, keyboardModifiers());
        sendEvent(pressed, &release);
    }
}

} // namespace tariff
