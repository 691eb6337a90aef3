#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

class QWidget;

namespace tariff {

class NumericEdit;
class ResultGrid;
class MainWindow;

// Builds the application with Russian number separators, as every main
// window test expects, and runs the test object's slots.
int runFormTests(int argc, char** argv, const std::function<QObject*()>& makeTests);

// A shown and active main window whose settings file lives in a folder of
// its own, so no test sees the user's settings or another test's.
class FormDriver {
public:
    FormDriver();
    ~FormDriver();

    // Shows the window and waits until it is active.
    [[nodiscard]] bool show();

    MainWindow& form() { return *m_form; }
    QString settingsFolder() const { return m_settings.path(); }
    QWidget* control(const char* name) const;
    NumericEdit* field(const char* name) const;
    ResultGrid* grid() const;

    // Enters the field from the keyboard, types text over its content and
    // leaves it with Tab.
    void enter(const char* name, const QString& text);
    void click(const char* name);

    // The file the window's settings store reads and writes.
    QString settingsFile() const;
    // The window's outer rectangle, frame included, as the window system
    // reports it now.
    QRect outerRect() const;
    // Destroys the window, whose settings store saves then if its close did
    // not. Nothing may use form() until restart().
    void destroyForm();
    // Destroys the window and makes the next one over the same settings
    // folder, as the program's next run would; it is not shown yet.
    void restart();

private:
    QTemporaryDir m_settings;
    std::unique_ptr<MainWindow> m_form;
};

// The base of the main window test classes: a fresh window for each test.
class FormTestCase : public QObject {
    Q_OBJECT

protected slots:
    void init();
    void cleanup();

protected:
    FormDriver& driver() { return *m_driver; }

private:
    std::unique_ptr<FormDriver> m_driver;
};

// Fails the test when an answer set with FileDialog::setNextFileName() was
// not taken (the dialog it was meant for never came), and forgets the
// answers and requests, for the next test.
void checkFileAnswersTaken();

// Waits until the window manager frames a window, so that windows shown
// afterwards get their frame and the placement they ask for.
[[nodiscard]] bool waitForWindowManager();

// What the message boxes opened during one action said.
struct ModalLog {
    QStringList titles;
    QStringList texts;
};

// Runs action and then delivers the errors it queued. Every modal window
// that opens meanwhile goes first to handle, which returns whether it closed
// it; message boxes it leaves are logged and closed with their first button.
ModalLog whileModal(const std::function<void()>& action,
                    const std::function<bool(QWidget*)>& handle = {});

} // namespace tariff
