/*
 * Checks how an exception becomes a message box: the box's title and text, its icon and single
 * button, and its size on the screen. Errors take two ways there: a click handler wraps its work
 * in TariffApplication::catchErrors, and an exception that leaves an event handler is met by the
 * application's notify(). The title and text rules are first tested alone, through static
 * functions, then seen again in the boxes. Watchers are created before the click or event that
 * opens a box, and the checks wait on them.
 */
#include "core/calc/error.h"
#include "gui/tariff_application.h"
#include "tests/window/widgets_test_support.h"

#include <QPushButton>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace tariff {

namespace {

// Throws from its own event handler, so that the exception meets the
// application's notify() directly.
class ThrowingObject : public QObject {
public:
    // Registered at run time, so the numbers cannot clash with Qt's own event types or with each
    // other.
    static inline const QEvent::Type kThrowStd =
        static_cast<QEvent::Type>(QEvent::registerEventType());
    static inline const QEvent::Type kThrowOther =
        static_cast<QEvent::Type>(QEvent::registerEventType());

    // Throws one exception with a text and one value that is no std::exception, the two kinds
    // notify() has to tell apart. Other events go on to QObject.
    bool event(QEvent* event) override {
        if (event->type() == kThrowStd)
            throw std::runtime_error("Floating point overflow");
        if (event->type() == kThrowOther)
            throw 42;
        return QObject::event(event);
    }
};

} // namespace

// Qt Test runs each function once per row of the function of the same name ending in _data, and
// those without one a single time.
class ErrorDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void titleForProgram_data();
    void titleForProgram();
    void errorText_data();
    void errorText();
    void hasAnIcon();
    void failingClickShowsAStopBoxAndTheProgramGoesOn();
    void exceptionsReachingNotifyAreShown();
    void longMessagesAreShortenedToFitTheScreen_data();
    void longMessagesAreShortenedToFitTheScreen();
};

// The folder goes, the name is cut at its first dot, and what follows the first character is put
// in lower case while that character stays: TARIFF.EXE gives Tariff, tARIFF gives tariff. A name
// that starts with a dot leaves an empty title.
void ErrorDisplayTest::titleForProgram_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("upper case with extension") << "TARIFF.EXE"
                                               << "Tariff";
    QTest::newRow("lower case") << "tariff"
                                << "tariff";
    QTest::newRow("folder dropped") << "/opt/CALC/TARIFF.EXE"
                                    << "Tariff";
    QTest::newRow("cut at the first dot") << "/usr/bin/Tariff.Calc.exe"
                                          << "Tariff";
    QTest::newRow("first character kept as it is") << "tARIFF"
                                                   << "tariff";
    QTest::newRow("nothing before the dot") << "/bin/.hidden"
                                            << "";
    QTest::newRow("Cyrillic") << QString::fromUtf8("ТАРИФ.EXE") << QString::fromUtf8("Тариф");
}

void ErrorDisplayTest::titleForProgram() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TariffApplication::titleForProgram(path), title);
}

// The last character decides: one that sorts above the full stop (0x2E) gets a full stop after it.
// So "/" (0x2F) and letters get one, while "!" (0x21), "," (0x2C) and the full stop itself do not.
// An empty message has no last character and stays empty.
void ErrorDisplayTest::errorText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter gets a full stop") << "Floating point division by zero"
                                             << "Floating point division by zero.";
    QTest::newRow("quote gets a full stop") << "'abc' is not a valid floating point value"
                                            << "'abc' is not a valid floating point value.";
    QTest::newRow("full stop kept") << "x."
                                    << "x.";
    QTest::newRow("empty stays empty") << ""
                                       << "";
    QTest::newRow("exclamation is below the full stop") << "abc!"
                                                        << "abc!";
    QTest::newRow("comma is below the full stop") << "abc,"
                                                  << "abc,";
    QTest::newRow("slash is above the full stop") << "C:/"
                                                  << "C:/.";
}

void ErrorDisplayTest::errorText() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(TariffApplication::errorText(message), text);
}

void ErrorDisplayTest::hasAnIcon() {
    QVERIFY(!QApplication::windowIcon().isNull());
}

void ErrorDisplayTest::failingClickShowsAStopBoxAndTheProgramGoesOn() {
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Calculate"), &window);
    int clicks = 0;
    // The error is caught inside the handler, so it does not pass through Qt's signal code. The
    // count is raised before the throw, to show that the handler ran.
    connect(button, &QPushButton::clicked, &window, [&clicks] {
        TariffApplication::catchErrors([&clicks] {
            ++clicks;
            throw MathError(messages::kZeroDivide);
        });
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    MessageBoxWatcher watcher;
    QTest::mouseClick(button, Qt::LeftButton);
    // Retries while events are processed, as the box need not be up when mouseClick returns.
    QTRY_COMPARE(watcher.boxes().size(), 1);
    const MessageBoxWatcher::Box& box = watcher.boxes().front();
    QCOMPARE(box.text, QStringLiteral("Floating point division by zero."));
    QCOMPARE(box.title, static_cast<TariffApplication*>(qApp)->title());
    // The title comes from the path of the running test program, so it is compared with the rule
    // and not with a fixed word.
    QCOMPARE(box.title,
             TariffApplication::titleForProgram(QCoreApplication::applicationFilePath()));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, 1);

    // The second click proves that the program goes on: the window still takes input after the
    // first box, and a second box appears.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(watcher.boxes().size(), 2);
    QCOMPARE(clicks, 2);
}

void ErrorDisplayTest::exceptionsReachingNotifyAreShown() {
    ThrowingObject object;
    MessageBoxWatcher watcher;
    // The event is posted, so it is delivered, and throws, while QTRY_COMPARE runs the event loop
    // and not inside this call. Qt owns the posted event and deletes it.
    QCoreApplication::postEvent(&object, new QEvent(ThrowingObject::kThrowStd));
    QTRY_COMPARE(watcher.boxes().size(), 1);
    QCOMPARE(watcher.boxes().at(0).text, QStringLiteral("Floating point overflow."));
    QCoreApplication::postEvent(&object, new QEvent(ThrowingObject::kThrowOther));
    QTRY_COMPARE(watcher.boxes().size(), 2);
    // An int carries no message, so a general text stands in for it.
    QCOMPARE(watcher.boxes().at(1).text, QStringLiteral("Exception."));
}

void ErrorDisplayTest::longMessagesAreShortenedToFitTheScreen_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("shortened");
    const QString ending = QStringLiteral("' is not a valid floating point value");
    // A million digits without a space leave no place to wrap, so the width is tried; the next row
    // wraps at its spaces and tries the height. The last row, some 340 characters, must not be
    // shortened.
    QTest::newRow("one long word") << "'" + QString(1'000'000, QLatin1Char('1')) + ending << true;
    QTest::newRow("many lines") << "'" + QStringLiteral("12 ").repeated(300'000) + ending << true;
    QTest::newRow("a few lines stay whole")
        << "'" + QStringLiteral("12 ").repeated(100) + ending << false;
}

void ErrorDisplayTest::longMessagesAreShortenedToFitTheScreen() {
    QFETCH(QString, message);
    QFETCH(bool, shortened);
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Paste"), &window);
    connect(button, &QPushButton::clicked, &window, [&message] {
        TariffApplication::catchErrors([&message] { throw ConvertError(message.toStdString()); });
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    ShownBoxWatcher watcher;
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(watcher.waitForOne());
    const ShownBox& box = watcher.boxes().front();
    QVERIFY2(box.onScreen(), qPrintable(box.placement()));
    // The messages end in a letter, so errorText adds the full stop.
    const QString whole = message + QLatin1Char('.');
    if (!shortened) {
        QCOMPARE(box.text, whole);
        return;
    }
    // Exact from the start to the ellipsis and from it to the end.
    const qsizetype cut = box.text.indexOf(QChar(0x2026));
    // indexOf gives -1 when there is no ellipsis, and 0 would mean that nothing of the beginning
    // was kept.
    QVERIFY(cut > 0);
    QVERIFY(whole.startsWith(box.text.left(cut)));
    // The ellipsis is one QChar, so cut + 1 is where the kept ending starts. Comparing both sides
    // with the whole text shows that characters were left out of the middle and none changed.
    QVERIFY(whole.endsWith(box.text.mid(cut + 1)));
    QVERIFY(box.text.endsWith(QStringLiteral("value.")));
    QVERIFY(box.text.size() < whole.size());
}

} // namespace tariff

TARIFF_WIDGETS_TEST_MAIN(tariff::ErrorDisplayTest)

#include "error_display_test.moc"
