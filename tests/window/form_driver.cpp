#include "tests/window/form_driver.h"

#include "app/calculator/main_window.h"
#include "core/settings/settings_location.h"
#include "gui/file_dialog.h"
#include "gui/numeric_edit.h"
#include "gui/result_grid.h"
#include "gui/tariff_application.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QWindow>

namespace tariff {

int runFormTests(int argc, char** argv, const std::function<QObject*()>& makeTests) {
    // The separators are read from the environment when the window is made.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    // Qt's file dialog keeps its history in the user's QtProject.conf, in a
    // folder QSettings fixes at its first use: give the whole run one folder
    // of its own, removed after the application, so no test's deleted
    // folder is made again.
    const QTemporaryDir qtSettings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qtSettings.path());
    TariffApplication app(argc, argv);
    std::unique_ptr<QObject> tests(makeTests());
    return QTest::qExec(tests.get(), argc, argv);
}

FormDriver::FormDriver() {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_settings.path()));
    m_form = std::make_unique<MainWindow>();
}

FormDriver::~FormDriver() = default;

bool FormDriver::show() {
    m_form->show();
    if (QTest::qWaitForWindowActive(m_form.get()))
        return true;
    // A window manager that came up after the window was mapped does not
    // activate it on its own.
    m_form->activateWindow();
    return QTest::qWaitForWindowActive(m_form.get());
}

QWidget* FormDriver::control(const char* name) const {
    return m_form->findChild<QWidget*>(QString::fromLatin1(name));
}

NumericEdit* FormDriver::field(const char* name) const {
    return m_form->findChild<NumericEdit*>(QString::fromLatin1(name));
}

ResultGrid* FormDriver::grid() const {
    return m_form->findChild<ResultGrid*>("StringGrid");
}

void FormDriver::enter(const char* name, const QString& text) {
    NumericEdit* edit = field(name);
    edit->setFocus(Qt::TabFocusReason); // selects the whole text
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

void FormDriver::click(const char* name) {
    QTest::mouseClick(control(name), Qt::LeftButton);
}

QString FormDriver::settingsFile() const {
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    return m_settings.filePath(QString::fromStdString(iniFileName(program.toStdString())));
}

QRect FormDriver::outerRect() const {
    return m_form->windowHandle() != nullptr ? m_form->windowHandle()->frameGeometry() : QRect();
}

void FormDriver::destroyForm() {
    m_form.reset();
}

void FormDriver::restart() {
    m_form.reset();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_settings.path()));
    m_form = std::make_unique<MainWindow>();
}

bool waitForWindowManager() {
    QWidget probe;
    probe.show();
    if (!QTest::qWaitForWindowExposed(&probe, 20000))
        return false;
    return QTest::qWaitFor([&] { return !probe.windowHandle()->frameMargins().isNull(); }, 20000);
}

void FormTestCase::init() {
    m_driver = std::make_unique<FormDriver>();
    QVERIFY(m_driver->show());
}

void FormTestCase::cleanup() {
    m_driver.reset();
    checkFileAnswersTaken();
}

void checkFileAnswersTaken() {
    const bool left = FileDialog::instance().hasNextAnswer();
    FileDialog::instance().reset();
    QVERIFY2(!left, "a file name was set for a file dialog that did not come");
}

ModalLog whileModal(const std::function<void()>& action,
                    const std::function<bool(QWidget*)>& handle) {
    ModalLog log;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        if (handle && handle(modal))
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            log.titles << box->windowTitle();
            log.texts << box->text();
            box->buttons().front()->click();
        }
    });
    timer.start();
    action();
    // Errors are shown once the event that raised them is done.
    QCoreApplication::processEvents();
    return log;
}

} // namespace tariff
