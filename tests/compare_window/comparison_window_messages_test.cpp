// What the comparison window says as a tariff is edited, by keys and mouse:
// undo and redo name their step and Ctrl+Y redoes; a billing unit of 0 is said
// in words that tell what to change, with its field marked.
#include "app/compare/comparison_window.h"

#include "app/compare/calls_panel.h"
#include "app/compare/columns_dialog.h"
#include "app/compare/help_panel.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/tariff_list.h"
#include "app/compare/window_settings.h"
#include "app/compare/zone_dialog.h"
#include "gui/file_dialog.h"
#include "gui/numeric_edit.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/support/temp_folder.h"
#include "tests/window/form_driver.h"

#include <QAction>
#include <QApplication>
#include <QTextBrowser>
#include <QTimeEdit>
#include <QtTest>

#include <functional>

namespace tariff {

namespace {

const QString kExamples = QStringLiteral(TARIFF_EXAMPLES_DIR);

QAction* actionNamed(const ComparisonWindow& window, const char* name) {
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

class ComparisonWindowMessagesTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void undoAndRedoNameTheirStep();
    void ctrlYRedoesFromAField();
    void aBillingUnitOfZeroIsSaidAndItsFieldMarked();

private:
    QString undoText() { return actionNamed(window(), "Undo")->text(); }
    QString redoText() { return actionNamed(window(), "Redo")->text(); }
    NumericEdit* field(const char* name) {
        return window().editor()->findChild<NumericEdit*>(QString::fromLatin1(name));
    }
    // The field focused as by Tab, typed into, and left with Tab.
    void typeInto(QWidget* field, const QString& text);
};

void ComparisonWindowMessagesTest::typeInto(QWidget* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// «Правка» names the step each key would undo or redo; the help keeps the
// items' names and gives both keys of redo.
void ComparisonWindowMessagesTest::undoAndRedoNameTheirStep() {
    startWindow({kExamples + QStringLiteral("/tariffs.ini")});
    QCOMPARE(undoText(), QStringLiteral("&Отменить"));
    QCOMPARE(redoText(), QStringLiteral("&Повторить"));

    typeInto(field("OutDay"), QStringLiteral("5"));
    QCOMPARE(undoText(), QStringLiteral("&Отменить: изменение цены"));
    press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(undoText(), QStringLiteral("&Отменить"));
    QCOMPARE(redoText(), QStringLiteral("&Повторить: изменение цены"));
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(redoText(), QStringLiteral("&Повторить"));

    struct Step {
        const char* name;
        std::function<void()> make;
    };
    const Step steps[] = {
        {"изменение абонентской платы", [&] { typeInto(field("Ab"), QStringLiteral("1")); }},
        {"изменение единицы тарификации", [&] { typeInto(field("InPoint"), QStringLiteral("0")); }},
        {"изменение доли ночных разговоров",
         [&] { typeInto(field("OutNightProc"), QStringLiteral("1")); }},
        // A term without a word of its own is named by its caption.
        {"изменение «Плата в день»",
         [&] { typeInto(window().editor()->termEdit("DailyFee"), QStringLiteral("1")); }},
        {"изменение ночных часов",
         [&] {
             QTimeEdit* start = window().editor()->clockEdit("NightStart");
             start->setFocus(Qt::TabFocusReason);
             QTest::keyClick(start, Qt::Key_Up);
         }},
        {"переименование тарифа",
         [&] {
             press(QKeySequence(Qt::Key_F2));
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         }},
        {"добавление тарифа", [&] { press(QKeySequence(Qt::CTRL | Qt::Key_T)); }},
        {"дублирование тарифа", [&] { press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)); }},
        {"перемещение тарифа", [&] { press(QKeySequence(Qt::CTRL | Qt::Key_Up)); }},
        {"удаление тарифа",
         [&] {
             press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
             QTest::keyClick(window().tariffList(), Qt::Key_Delete);
         }},
    };
    for (const Step& step : steps) {
        step.make();
        const QString name = QString::fromUtf8(step.name);
        QCOMPARE(undoText(), QStringLiteral("&Отменить: ") + name);
        press(QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(redoText(), QStringLiteral("&Повторить: ") + name);
        press(QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(undoText(), QStringLiteral("&Отменить: ") + name);
    }

    press(QKeySequence(Qt::Key_F1));
    QTRY_VERIFY(window().helpPanel() != nullptr && window().helpPanel()->isVisible());
    const QStringList lines = window().helpPanel()->text()->toPlainText().split(QLatin1Char('\n'));
    QVERIFY(lines.contains(QStringLiteral("Ctrl+Z — Правка → Отменить")));
    QVERIFY2(lines.contains(QStringLiteral("Ctrl+Shift+Z, Ctrl+Y — Правка → Повторить")),
             qPrintable(lines.join(QLatin1Char('\n'))));
}

// In a field Ctrl+Y is the comparison's redo, not the field's own.
void ComparisonWindowMessagesTest::ctrlYRedoesFromAField() {
    startWindow({kExamples + QStringLiteral("/tariffs.ini")});
    NumericEdit* price = field("OutDay");
    const auto dayPrice = [this] { return window().tariffs()[0].params.outgoing.dayPrice; };
    QCOMPARE(dayPrice(), 0.05L);
    typeInto(price, QStringLiteral("7"));
    QCOMPARE(dayPrice(), 7.0L);
    price->setFocus(Qt::TabFocusReason);
    QTest::keySequence(price, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(dayPrice(), 0.05L);
    QTest::keySequence(price, QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(dayPrice(), 7.0L);
    QVERIFY(window().isWindowModified());
}

// «Floating point division by zero» tells nobody what to change: the list
// says the billing unit may not be 0 and the field is marked, with the words
// in its tip, until it is mended.
void ComparisonWindowMessagesTest::aBillingUnitOfZeroIsSaidAndItsFieldMarked() {
    startWindow({kExamples + QStringLiteral("/tariffs.ini")});
    const QColor plain = field("OutPoint")->palette().color(QPalette::Base);
    const auto marked = [this, plain](const char* name) {
        NumericEdit* edit = field(name);
        return edit->palette().color(QPalette::Base) != plain &&
               edit->toolTip() == QStringLiteral("Единица тарификации не может быть 0 с.");
    };
    QVERIFY(!marked("OutPoint"));
    field("OutPoint")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field("OutPoint"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field("OutPoint"), QStringLiteral("0"));
    QTest::keyClick(field("OutPoint"), Qt::Key_Tab);
    QCOMPARE(window().tariffList()->item(0)->text(),
             QStringLiteral("Минутный\nЕдиница тарификации не может быть 0 с."));
    QVERIFY(marked("OutPoint"));
    QVERIFY(!marked("InPoint"));
    QCOMPARE(field("InPoint")->palette().color(QPalette::Base), plain);

    // Another tariff: nothing marked; back to this one: marked again.
    QTest::mouseClick(
        window().tariffList()->viewport(), Qt::LeftButton, {},
        window().tariffList()->visualItemRect(window().tariffList()->item(1)).center());
    QCOMPARE(window().tariffList()->currentRow(), 1);
    QVERIFY(!marked("OutPoint"));
    QTest::mouseClick(
        window().tariffList()->viewport(), Qt::LeftButton, {},
        window().tariffList()->visualItemRect(window().tariffList()->item(0)).center());
    QVERIFY(marked("OutPoint"));

    // Both units 0: both marked. Mended: none, and the list says nothing.
    typeInto(field("InPoint"), QStringLiteral("0"));
    QVERIFY(marked("InPoint") && marked("OutPoint"));
    field("InPoint")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field("InPoint"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field("InPoint"), QStringLiteral("60"));
    QTest::keyClick(field("InPoint"), Qt::Key_Tab);
    QVERIFY(!marked("InPoint") && marked("OutPoint"));
    field("OutPoint")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field("OutPoint"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field("OutPoint"), QStringLiteral("1"));
    QTest::keyClick(field("OutPoint"), Qt::Key_Tab);
    QVERIFY(!marked("InPoint") && !marked("OutPoint"));
    QCOMPARE(field("OutPoint")->palette().color(QPalette::Base), plain);
    QCOMPARE(window().tariffList()->item(0)->text(), QStringLiteral("Минутный"));
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv,
                                [] { return new tariff::ComparisonWindowMessagesTest; });
}

#include "comparison_window_messages_test.moc"
