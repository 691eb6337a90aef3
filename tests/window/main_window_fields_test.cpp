// The input fields as the main window sets them up: each with its parameter's
// decimals and display format, and the user's separator ",".

#include "app/calculator/main_window.h"
#include "core/calc/number_text.h"
#include "gui/numeric_edit.h"
#include "tests/support/qt_files.h"
#include "tests/window/form_driver.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tariff {

// Feeds typed keys, a paste, a locale change and a close to the main window's numeric fields and
// checks what they then hold. A field is read in three ways: text() while it is edited,
// displayText() in its own format, and value() as a number. Leaving the field applies the format,
// so the checks of a formatted number move the focus away first. Qt Test runs a slot once for each
// row of its _data partner, and driver() finds the fields by name. The last test follows the
// numbers through the settings file into a second window.
class MainWindowFieldsTest : public FormTestCase {
    Q_OBJECT

private slots:

    // Each field's decimal places: its display format at 0, and what is left
    // of "1,23456" typed key by key once the field is left.
    void everyFieldShowsItsOwnDecimals_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("atStart");
        QTest::addColumn<QString>("typed");
        // The field name is also the row's tag, so a failure names the field. The columns are
        // declared as QString, so the literals are converted before they are streamed.
        const auto row = [](const char* field, const char* atStart, const char* typed) {
            QTest::newRow(field) << QString::fromLatin1(field) << QString::fromLatin1(atStart)
                                 << QString::fromLatin1(typed);
        };
        row("Curs", "0,0", "1,2");
        row("Ab", "0,0", "1,2");
        row("InTotal", "0", "1");
        row("InPoint", "0", "1");
        // The result is 1,2345 and not 1,2346: the fifth decimal is refused as it is typed, so
        // nothing is left to round.
        row("InDay", "0,0000", "1,2345");
        row("InNight", "0,0000", "1,2345");
        row("InNightProc", "0", "1");
        row("InFree", "0", "1");
        row("OutPoint", "0", "1");
        row("OutDay", "0,0000", "1,2345");
        row("OutNight", "0,0000", "1,2345");
        row("OutNightProc", "0", "1");
        row("OutFree", "0", "1");
    }
    void everyFieldShowsItsOwnDecimals() {
        QFETCH(QString, field);
        QFETCH(QString, atStart);
        QFETCH(QString, typed);
        NumericEdit* edit = driver().field(field.toLatin1());
        QVERIFY(edit != nullptr);
        // A focused field shows its editing text, "0" for Curs instead of "0,0", so it must be
        // left before its format can be compared.
        if (edit->hasFocus()) // Curs has the focus at start
            QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(edit->displayText(), atStart);
        QCOMPARE(edit->value(), Extended(0));
        driver().enter(field.toLatin1(), QStringLiteral("1,23456"));
        QCOMPARE(edit->displayText(), typed);
        // The expected text is parsed, so the number must be the one shown: 1,2 for Curs, not the
        // 1,23456 that was typed.
        QCOMPARE(edit->value(), textToNumber(typed.toStdString(), ','));
    }

    // Typed key by key; what the field keeps while focused, then what it
    // shows once left.
    void typingKeepsTheFieldsDecimals_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Curs refuses a second decimal") << "Curs"
                                                       << "12,34"
                                                       << "12,3"
                                                       << "12,3";
        QTest::newRow("Ab refuses a second decimal") << "Ab"
                                                     << "7,25"
                                                     << "7,2"
                                                     << "7,2";
        QTest::newRow("InDay refuses a fifth decimal") << "InDay"
                                                       << "0,12345"
                                                       << "0,1234"
                                                       << "0,1234";
        // The last 5 is refused, so the value is exactly zero; rounding half up would have given
        // 0,0001.
        QTest::newRow("OutNight keeps four zeros") << "OutNight"
                                                   << "0,00005"
                                                   << "0,0000"
                                                   << "0,0000";
        // The separator is accepted even with no decimals, but the digit after it is not, and
        // leaving the field drops the bare separator.
        QTest::newRow("InTotal takes a separator only at the end") << "InTotal"
                                                                   << "5,5"
                                                                   << "5,"
                                                                   << "5";
        // A refused key is skipped and typing goes on: 3, then 5, make 35, not 3,5.
        QTest::newRow("Curs refuses a point") << "Curs"
                                              << "3.5"
                                              << "35"
                                              << "35,0";
        QTest::newRow("OutFree takes a negative share") << "OutFree"
                                                        << "-20"
                                                        << "-20"
                                                        << "-20";
        QTest::newRow("InPoint refuses letters and plus") << "InPoint"
                                                          << "+3e0"
                                                          << "30"
                                                          << "30";
    }
    void typingKeepsTheFieldsDecimals() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, shown);
        NumericEdit* edit = driver().field(field.toLatin1());
        // Focus by Tab selects the whole text, so the first key replaces the old number instead of
        // adding to it.
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, typed);
        // Read before Tab is pressed, because leaving the field rewrites "5," as "5".
        QCOMPARE(edit->text(), kept);
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!edit->hasFocus());
        QCOMPARE(edit->displayText(), shown);
        QCOMPARE(edit->value(), textToNumber(shown.toStdString(), ','));
    }

    // A paste is not cut to the field's decimals as typing is: 28,75 stays whole while Curs is
    // edited. Leaving rounds it to one decimal, and value() becomes 28,8 as well, so the number
    // used is the number shown.
    void pastedNumberIsRoundedWhenTheFieldIsLeft() {
        NumericEdit* curs = driver().field("Curs");
        QGuiApplication::clipboard()->setText(QStringLiteral("28,75"));
        curs->setFocus(Qt::TabFocusReason);
        QTest::keySequence(curs, QKeySequence::Paste);
        QCOMPARE(curs->text(), QStringLiteral("28,75"));
        QTest::keyClick(curs, Qt::Key_Tab);
        QCOMPARE(curs->displayText(), QStringLiteral("28,8"));
        QCOMPARE(curs->value(), textToNumber("28,8", ','));
    }

    // Escape drops the unfinished edit and returns to the number the field held before it, 12,3
    // here. The text comes back selected and the focus stays, so the user can type over it at
    // once.
    void escapeBringsBackTheFieldsNumber() {
        driver().enter("Curs", QStringLiteral("12,3"));
        NumericEdit* curs = driver().field("Curs");
        curs->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(curs, QStringLiteral("99"));
        QCOMPARE(curs->text(), QStringLiteral("99"));
        QTest::keyClick(curs, Qt::Key_Escape);
        QCOMPARE(curs->text(), QStringLiteral("12,3"));
        QCOMPARE(curs->selectedText(), QStringLiteral("12,3"));
        QVERIFY(curs->hasFocus());
    }

    void emptiedFieldReadsZero() {
        driver().enter("Ab", QStringLiteral("15"));
        NumericEdit* ab = driver().field("Ab");
        QCOMPARE(ab->value(), Extended(15));
        ab->setFocus(Qt::TabFocusReason);
        // One Backspace is enough, since focus by Tab has selected all of "15". The value is 0 as
        // soon as the text is empty, before the field is left.
        QTest::keyClick(ab, Qt::Key_Backspace);
        QCOMPARE(ab->text(), QString());
        QCOMPARE(ab->value(), Extended(0));
        QTest::keyClick(ab, Qt::Key_Tab);
        QCOMPARE(ab->displayText(), QStringLiteral("0,0"));
    }

    // A changed locale reaches every field: shown numbers and typing both
    // follow the new separator.
    void fieldsFollowALocaleChange() {
        driver().enter("InDay", QStringLiteral("0,0125"));
        // LC_ALL overrides the other locale variables. Changing the environment notifies nobody,
        // so the event is sent by hand.
        qputenv("LC_ALL", "C");
        QEvent change(QEvent::LocaleChange);
        // sendEvent returns only after the window has handled the event, so the variable can be
        // set back on the next line.
        QCoreApplication::sendEvent(&driver().form(), &change);
        // Set back before the first check, because a failing QCOMPARE returns at once and would
        // leave the point in force for the tests that follow.
        qputenv("LC_ALL", "ru_RU.UTF-8");
        QCOMPARE(driver().form().separators().decimal, '.');
        for (NumericEdit* edit : driver().form().findChildren<NumericEdit*>())
            QCOMPARE(edit->separators().decimal, '.');
        QCOMPARE(driver().field("InDay")->displayText(), QStringLiteral("0.0125"));
        // The comma is now the refused key, so "2,5.5" leaves 25.5.
        driver().enter("Curs", QStringLiteral("2,5.5"));
        QCOMPARE(driver().field("Curs")->displayText(), QStringLiteral("25.5"));
    }

    // The settings store is wired to the window: closing keeps the fields,
    // the next window shows them again.
    void fieldsComeBackInTheNextWindow() {
        driver().enter("Curs", QStringLiteral("28,5"));
        driver().enter("InDay", QStringLiteral("0,0125"));
        // The file is read only after close(), since closing is what writes the fields to it.
        QVERIFY(driver().form().close());
        const QString ini = driver().settingsFolder() + QStringLiteral("/") +
                            QCoreApplication::applicationName() + QStringLiteral(".INI");
        const QByteArray saved = test::readAll(ini);
        QVERIFY2(saved.startsWith("[TForm1]"), saved.constData());
        // The line breaks on both sides pin the whole line, so 28,55 would not pass; either style
        // of line end is accepted.
        QVERIFY(saved.contains("\nCurs_Value=28,5\r\n") || saved.contains("\nCurs_Value=28,5\n"));

        // driver() still refers to the first window, so the fields of this one are looked up with
        // findChild.
        MainWindow next;
        next.show();
        QVERIFY(QTest::qWaitForWindowActive(&next));
        QCOMPARE(next.findChild<NumericEdit*>("Curs")->displayText(), QStringLiteral("28,5"));
        QCOMPARE(next.findChild<NumericEdit*>("InDay")->displayText(), QStringLiteral("0,0125"));
        // Ab was never entered and must come back as zero, not with a neighbour's number.
        QCOMPARE(next.findChild<NumericEdit*>("Ab")->displayText(), QStringLiteral("0,0"));
    }
};

} // namespace tariff

// runFormTests is given a function that makes the test object, so none exists until it asks for
// one.
int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::MainWindowFieldsTest; });
}

#include "main_window_fields_test.moc"
